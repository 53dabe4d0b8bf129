#include <gtest/gtest.h>

#include <fstream>

#include "content/GameContent.h"
#include "content/ShownTexts.h"
#include "flow/SceneFixture.h"
#include "game/Language.h"
#include "platform/ContentRoot.h"
#include "platform/TextFile.h"
#include "support/LogCapture.h"

// Every text the game shows has an entry in every shipped catalogue, and each catalogue holds
// no entry that nothing shows any more.
namespace eb {
namespace {

std::filesystem::path sourceDir() {
    return std::filesystem::path(EB_TEST_DIR).parent_path() / "src";
}

const std::vector<ShownText>& shownTexts() {
    static const std::vector<ShownText> texts = [] {
        registerGameComponents();
        std::vector<std::string> errors;
        std::vector<ShownText> all = gameTexts(sourceDir(), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return all;
    }();
    return texts;
}

std::string listed(const std::vector<ShownText>& texts) {
    std::string out;
    for (const ShownText& t : texts) out += "\n  \"" + t.text + "\" (" + t.where + ")";
    return out;
}

TEST(Catalogues, TheTextListHoldsContentAndCodeTexts) {
    std::set<std::string> texts;
    for (const ShownText& t : shownTexts()) texts.insert(t.text);
    // One of each kind: a scene label, a hint list of a component, a repeat row, a template's
    // label, a pattern and a constant in code.
    for (const char* text : {"Quit the game?", "Dash: a quick rush forward.", "Bone Lord",
                             "Lv.{level} {name}", "Save imported", "Max", "Press a key"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // Numbers and places need no entry.
    EXPECT_FALSE(texts.contains("1 / 24"));
    EXPECT_FALSE(texts.contains("{name}"));
}

TEST(Catalogues, EveryShippedCatalogueIsComplete) {
    ASSERT_GE(gameLanguages().size(), 5u);
    for (const GameLanguage& language : gameLanguages()) {
        if (language.catalogue.empty()) continue;
        std::string error;
        std::optional<Catalogue> catalogue = readLanguageCatalogue(language, error);
        ASSERT_TRUE(catalogue) << error;
        const CatalogueGaps gaps = catalogueGaps(*catalogue, shownTexts());
        EXPECT_TRUE(gaps.missing.empty())
            << language.catalogue << " lacks (build/debug/catalogue_template --missing "
            << "content/languages/" << language.catalogue
            << " prints them):" << listed(gaps.missing);
        EXPECT_TRUE(gaps.unused.empty()) << language.catalogue << " holds entries no text uses: \""
                                         << gaps.unused.front() << "\"";
    }
}

TEST(Catalogues, APlantedMissingEntryIsFoundAndShowsInEnglish) {
    std::string error;
    std::optional<Catalogue> german = readLanguageCatalogue(gameLanguages()[1], error);
    ASSERT_TRUE(german) << error;
    Catalogue planted;
    planted.language = german->language;
    for (const auto& [english, text] : german->entries())
        if (english != "Quit the game?") planted.add(english, text);
    const CatalogueGaps gaps = catalogueGaps(planted, shownTexts());
    ASSERT_EQ(gaps.missing.size(), 1u);
    EXPECT_EQ(gaps.missing[0].text, "Quit the game?");

    useCatalogue(planted);
    test::LogCapture log;
    EXPECT_EQ(tr("Quit the game?"), "Quit the game?");
    EXPECT_EQ(log.linesWith("Quit the game?"), 1);
    useCatalogue(Catalogue{});
}

TEST(Catalogues, TheShippedTemplateIsUpToDate) {
    const std::string pot =
        readTextFile(contentRoot() / "languages" / "emberblade.pot").value_or("");
    EXPECT_EQ(pot, catalogueTemplate(shownTexts()))
        << "content/languages/emberblade.pot is behind the game's texts: write it again with "
           "build/debug/catalogue_template > content/languages/emberblade.pot";
}

TEST(Catalogues, TheTemplateReadsBackAsACatalogue) {
    // What translators start from is a file our own reader takes (every msgstr empty).
    std::string error;
    std::optional<Catalogue> empty =
        readPoCatalogue(catalogueTemplate(shownTexts()), "emberblade.pot", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->entries().empty());
}

// The languages a locale picks, and what the options file keeps.
TEST(Languages, LocalesPickAShippedLanguage) {
    const struct {
        const char* locale;
        const char* code;  // nullptr: none
    } cases[] = {{"de", "de"},     {"de-AT", "de"},    {"de_DE.UTF-8", "de"}, {"DE", "de"},
                 {"pt", "pt-BR"},  {"pt-PT", "pt-BR"}, {"pt_BR", "pt-BR"},    {"fr-CA", "fr"},
                 {"es-419", "es"}, {"en-GB", "en"},    {"ja-JP", nullptr},    {"", nullptr},
                 {"-", nullptr}};
    for (const auto& c : cases) {
        std::optional<std::string> code = matchLanguage(c.locale);
        if (c.code)
            EXPECT_EQ(code.value_or("none"), c.code) << c.locale;
        else
            EXPECT_FALSE(code) << c.locale;
    }
    EXPECT_EQ(languageFromDevice({"ja-JP", "fr-FR", "de"}), "fr");
    EXPECT_EQ(languageFromDevice({"ja-JP"}), "en");
    EXPECT_EQ(languageFromDevice({}), "en");
}

TEST(Languages, TheChoiceIsKeptBesideTheOtherOptions) {
    test::TempDir dir;
    EXPECT_FALSE(savedLanguage(dir.path()));
    { std::ofstream(dir.path() / "options.json") << R"({"gameSpeed": 0.75})"; }
    ASSERT_TRUE(saveLanguage(dir.path(), std::string("pt-BR")));
    EXPECT_EQ(savedLanguage(dir.path()).value_or(""), "pt-BR");
    const std::string file = readTextFile(dir.path() / "options.json").value_or("");
    EXPECT_NE(file.find("\"gameSpeed\": 0.75"), std::string::npos) << file;
    ASSERT_TRUE(saveLanguage(dir.path(), std::nullopt));
    EXPECT_FALSE(savedLanguage(dir.path()));

    // A damaged file or an unknown language: one line, and the device decides.
    for (const char* damaged : {"{not json", R"({"language": "tlh"})", R"({"language": 3})"}) {
        std::ofstream(dir.path() / "options.json") << damaged;
        test::LogCapture log;
        EXPECT_FALSE(savedLanguage(dir.path())) << damaged;
        EXPECT_EQ(log.linesWith("options.json"), 1) << damaged;
    }
}

struct LanguageScenes : test::SceneFixture {
    ~LanguageScenes() override { showLanguage(kEnglish); }
};

TEST_F(LanguageScenes, AChosenLanguageShowsInTheScenesAndTheCode) {
    EXPECT_EQ(showLanguage("de"), "de");
    withSave([](SaveState& b) { b.playerUpLevel = 7; });
    open("PUBLIC");
    EXPECT_EQ(text("Canvas/ExitMenu/Window/Title"), tr("Quit the game?"));
    EXPECT_NE(tr("Quit the game?"), "Quit the game?");
    // The name label is a pattern filled in code: German words, the game's number.
    const std::string name = text("Canvas/ShowGameName");
    EXPECT_NE(name.find("7"), std::string::npos) << name;
    EXPECT_EQ(name, tr("Lv.{level} {name}", {{"level", "7"}, {"name", tr("Warrior")}}));

    // A language the game does not ship leaves it in English.
    test::LogCapture log;
    EXPECT_EQ(showLanguage("tlh"), kEnglish);
    EXPECT_EQ(tr("Quit the game?"), "Quit the game?");
}

}  // namespace
}  // namespace eb
