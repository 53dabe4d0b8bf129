/*
 * Feeds .po text to readPoCatalogue and checks what can then be looked up, or which error comes
 * back, and checks how tr turns English text into the shown text. The English text itself is the
 * key, so a failed lookup still leaves something to show. tr takes no catalogue argument: it uses
 * the one last given to useCatalogue, state that outlives a test and that the fixture therefore
 * resets. fillPlaces, placesOf and isWording are checked directly, without a catalogue.
 */
#include "platform/Catalogue.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace eb {
namespace {

// The catalogue in use goes back to English after each test.
struct CatalogueTest : ::testing::Test {
    // A destructor runs even when a failed ASSERT leaves the test body early, so a German
    // catalogue cannot leak into the next test.
    ~CatalogueTest() override { useCatalogue(Catalogue{}); }
};

// A refused text fails the test with the reader's own message, then yields an empty catalogue so
// that no empty optional is dereferenced.
Catalogue read(std::string_view text) {
    std::string error;
    std::optional<Catalogue> c = readPoCatalogue(text, "de.po", error);
    EXPECT_TRUE(c) << error;
    return c ? *c : Catalogue{};
}

TEST_F(CatalogueTest, ReadsWhatTranslatorsToolsWrite) {
    // The po delimiter is needed because the text contains )" after "Menü", which would end a
    // plain raw string. Escapes such as \n reach the reader as two characters, for it to decode.
    const Catalogue c = read(R"po(# German texts
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: de\n"

#: scenes/HUB.json
msgid "Shop"
msgstr "Laden"

msgid ""
"Your progress cannot be saved on this device.\n"
"You can play on."
msgstr ""
"Dein Fortschritt kann auf diesem Gerät nicht gespeichert werden.\n"
"Du kannst weiterspielen."

msgid "Say \"hi\"\tnow \\ later"
msgstr "Sag \"hallo\"\tjetzt \\ später"

#, fuzzy
msgid "Buy"
msgstr "Kaufen?"

msgid "Sell"
msgstr ""

msgctxt "menu"
msgid "Back"
msgstr "Zurück (Menü)"

msgid "{count} keys"
msgid_plural "{count} keys"
msgstr[0] "{count} Schlüssel"
msgstr[1] "{count} Schlüssel"

#~ msgid "Old"
#~ msgstr "Alt"
)po");
    EXPECT_EQ(c.language, "de");
    ASSERT_TRUE(c.find("Shop"));
    EXPECT_EQ(*c.find("Shop"), "Laden");
    // Quoted pieces on successive lines are joined with nothing between them; the line break in
    // this key comes from the \n escape.
    ASSERT_TRUE(c.find("Your progress cannot be saved on this device.\nYou can play on."));
    EXPECT_EQ(*c.find("Your progress cannot be saved on this device.\nYou can play on."),
              "Dein Fortschritt kann auf diesem Gerät nicht gespeichert werden.\nDu kannst "
              "weiterspielen.");
    ASSERT_TRUE(c.find("Say \"hi\"\tnow \\ later"));
    EXPECT_EQ(*c.find("Say \"hi\"\tnow \\ later"), "Sag \"hallo\"\tjetzt \\ später");
    // Unconfirmed, untranslated, context-bound, plural and obsolete entries show the English.
    for (const char* english : {"Buy", "Sell", "Back", "{count} keys", "Old"})
        EXPECT_FALSE(c.find(english)) << english;
    // Shop, the progress text and the "Say" text; the header with its empty msgid is not counted
    // either.
    EXPECT_EQ(c.entries().size(), 3u);
}

TEST_F(CatalogueTest, RefusesAFaultyFileNamingItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"msgid \"A\"\nmsgstr \"B\"\nmsgid \"A\"\nmsgstr \"C\"\n", "de.po:3: the msgid \"A\""},
        {"msgid \"A\"\nmsgstr \"B\n", "de.po:2: a text with no closing double quote"},
        {"msgid \"A\"\nmsgstr \"B\\q\"\n", "de.po:2: unknown escape"},
        {"\nmsgstr \"B\"\n", "de.po:2: msgstr without a msgid"},
        {"msgid \"A\"\nmsgtext \"B\"\n", "de.po:2: \"msgtext\" is not a .po keyword"},
        {"msgid \"A\" x\nmsgstr \"B\"\n", "de.po:1: more after the closing double quote"},
        {"msgid \"A\"\n\nmsgid \"B\"\nmsgstr \"C\"\n", "de.po:1: an entry with no msgstr"},
        {"msgid \"Lv.{level} {name}\"\nmsgstr \"Stufe {levle} {name}\"\n",
         "de.po:1: the translation of \"Lv.{level} {name}\" does not have the same {places}"},
        {"msgid \"A\"\nmsgstr \"B\"\nmsgstr \"C\"\n", "de.po:3: a second msgstr"},
        {"msgid \"A\"\nmsgstr \"\xff\"\n", "de.po:2: a line that is not UTF-8"},
        {"\"A\"\n", "de.po:1: a continued text with no msgid"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readPoCatalogue(c.text, "de.po", error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test and the
        // message may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n -> " << error;
    }
}

TEST_F(CatalogueTest, PatternsTakeTheirPlacesInTheLanguagesOrder) {
    Catalogue c;
    c.language = "de";
    c.add("Lv.{level} {name}", "{name} (Stufe {level})");
    useCatalogue(c);
    EXPECT_EQ(tr("Lv.{level} {name}", {{"level", "7"}, {"name", "Kai"}}), "Kai (Stufe 7)");
    // A value that itself looks like a place is not filled again.
    EXPECT_EQ(fillPlaces("{a} and {b}", {{"a", "{b}"}, {"b", "x"}}), "{b} and x");
    // A place with no value keeps its braces, and so does an empty pair.
    EXPECT_EQ(fillPlaces("{a} {unknown} {}", {{"a", "1"}}), "1 {unknown} {}");
    EXPECT_EQ(placesOf("{price} keys for {name}"), (std::vector<std::string>{"price", "name"}));
}

TEST_F(CatalogueTest, AMissingEntryShowsTheEnglishWithOneLogLine) {
    Catalogue c;
    c.language = "de";
    c.add("Shop", "Laden");
    useCatalogue(c);
    test::LogCapture log;
    EXPECT_EQ(tr("Shop"), "Laden");
    EXPECT_EQ(tr("Not in the catalogue"), "Not in the catalogue");
    EXPECT_EQ(tr("Not in the catalogue"), "Not in the catalogue");
    // Two lookups of the same text, one line: a repeat is not logged again.
    EXPECT_EQ(log.linesWith("\"Not in the catalogue\""), 1);
    // Numbers and bare places read the same in every language: no entry wanted, no line.
    EXPECT_EQ(tr("1 / 24"), "1 / 24");
    EXPECT_EQ(tr("{name}"), "{name}");
    // Still the one line from above, so neither "1 / 24" nor "{name}" added another.
    EXPECT_EQ(log.linesWith("no entry"), 1);
    // English needs no catalogue.
    useCatalogue(Catalogue{});
    EXPECT_EQ(tr("Shop"), "Shop");
}

TEST_F(CatalogueTest, WordingIsALetterOutsideThePlaces) {
    for (const char* text : {"Shop", "Lv.{level} {name}", "{price} keys", "X"})
        EXPECT_TRUE(isWording(text)) << text;
    // Letters inside braces do not count, and neither does a non-ASCII sign such as the arrow.
    for (const char* text : {"", "1 / 24", "+300", "(+0 )", "{name}", "{a}{b}", "→", "%5"})
        EXPECT_FALSE(isWording(text)) << text;
}

}  // namespace
}  // namespace eb
