/*
 * Decides which language the game speaks and puts its texts in use. The shipped languages are read
 * once from a content list; a saved choice or the device's locales are matched against it, and
 * showLanguage loads the catalogue of the resulting code. English is the fallback throughout and
 * works even when the list cannot be read. The player's choice lives as one member of an options
 * file shared with other settings.
 */
#include "game/Language.h"

#include <spdlog/spdlog.h>
#include <cctype>
#include <nlohmann/json.hpp>

#include "game/ContentFiles.h"
#include "platform/SafeWrite.h"
#include "platform/TextFile.h"

namespace eb {

namespace {

constexpr const char* kLanguageList = "languages/languages.json";
constexpr const char* kOptionsFile = "options.json";
constexpr const char* kLanguageMember = "language";

std::vector<GameLanguage> readLanguageList() {
    // English is seeded first, so the list is never empty and a failed read still returns a usable
    // language.
    std::vector<GameLanguage> list{{kEnglish, "English", ""}};
    std::string error;
    std::optional<nlohmann::json> j = readContentJson(kLanguageList, error);
    if (!j || !j->contains("languages") || !(*j)["languages"].is_array()) {
        spdlog::error("{}",
                      j ? std::string(kLanguageList) + ": expected a \"languages\" list" : error);
        return list;
    }
    for (const nlohmann::json& entry : (*j)["languages"]) {
        GameLanguage language;
        // A missing member reads as null here, which fails the string test, so a bad entry is
        // logged and skipped while the rest still load.
        if (!entry.is_object() || !entry.value("code", nlohmann::json()).is_string() ||
            !entry.value("name", nlohmann::json()).is_string()) {
            spdlog::error("{}: each language wants a \"code\" and a \"name\"", kLanguageList);
            continue;
        }
        language.code = entry["code"].get<std::string>();
        language.name = entry["name"].get<std::string>();
        language.catalogue = entry.value("catalogue", std::string());
        // An English entry replaces the seeded one and so keeps first place. Another language
        // without a catalogue is left out, having no texts to show.
        if (language.code == kEnglish)
            list.front() = language;
        else if (!language.catalogue.empty())
            list.push_back(language);
    }
    return list;
}

std::string lowered(std::string_view s) {
    std::string out;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes outside ASCII.
    for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "pt_BR.UTF-8" -> ("pt", "br"); "de" -> ("de", "").
std::pair<std::string, std::string> localeParts(std::string_view locale) {
    // Encoding and modifier are cut first, so "sr_RS@latin" gives ("sr", "rs"). Everything after
    // the first separator counts as region: "zh-Hant-TW" gives ("zh", "hant-tw").
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t cut = locale.find_first_of("-_");
    if (cut == std::string_view::npos) return {lowered(locale), ""};
    return {lowered(locale.substr(0, cut)), lowered(locale.substr(cut + 1))};
}

}  // namespace

const std::vector<GameLanguage>& gameLanguages() {
    // Read on the first call and kept until the program ends, so references into the list stay
    // valid and later edits to the file are not seen.
    static const std::vector<GameLanguage> list = readLanguageList();
    return list;
}

// An exact match of language and region wins; otherwise the first shipped language with the same
// first part is taken. If "pt" is the one Portuguese shipped, "pt_BR" fails on the region, "br"
// against "", and still returns "pt". The result is the shipped code, not the locale passed in.
std::optional<std::string> matchLanguage(std::string_view locale) {
    const auto [language, region] = localeParts(locale);
    if (language.empty()) return std::nullopt;
    const GameLanguage* sameLanguage = nullptr;
    for (const GameLanguage& shipped : gameLanguages()) {
        const auto [shippedLanguage, shippedRegion] = localeParts(shipped.code);
        if (shippedLanguage != language) continue;
        if (shippedRegion == region) return shipped.code;
        if (!sameLanguage) sameLanguage = &shipped;
    }
    if (sameLanguage) return sameLanguage->code;
    return std::nullopt;
}

// The order of the locales decides: if "de" is shipped, {"de-AT", "en"} gives "de", although
// English would match its entry exactly.
std::string languageFromDevice(const std::vector<std::string>& preferredLocales) {
    for (const std::string& locale : preferredLocales)
        if (std::optional<std::string> code = matchLanguage(locale)) return *code;
    return kEnglish;
}

std::optional<Catalogue> readLanguageCatalogue(const GameLanguage& language, std::string& error) {
    // No catalogue file is a valid case, not a fault: the empty catalogue stands for the English
    // texts in the code.
    if (language.catalogue.empty()) return Catalogue{};
    const std::string relative = "languages/" + language.catalogue;
    std::optional<std::string> text = readTextFile(contentRoot() / relative);
    if (!text) {
        error = "content/" + relative + ": cannot be read";
        return std::nullopt;
    }
    std::optional<Catalogue> catalogue = readPoCatalogue(*text, "content/" + relative, error);
    if (catalogue) catalogue->language = language.code;
    return catalogue;
}

// Returns the code really in use, which is English when the asked one is unknown or its catalogue
// cannot be read. Codes are compared exactly, so a device locale has to go through matchLanguage
// first.
std::string showLanguage(const std::string& code) {
    for (const GameLanguage& language : gameLanguages()) {
        if (language.code != code) continue;
        std::string error;
        std::optional<Catalogue> catalogue = readLanguageCatalogue(language, error);
        if (!catalogue) {
            spdlog::error("{}; the game shows its texts in English", error);
            break;
        }
        useCatalogue(std::move(*catalogue));
        return code;
    }
    useCatalogue(Catalogue{});
    return kEnglish;
}

std::optional<std::string> savedLanguage(const std::filesystem::path& dataDir) {
    std::optional<std::string> text = readTextFile(dataDir / kOptionsFile);
    if (!text) return std::nullopt;
    // Parsing without exceptions gives a discarded value for broken text, and the object test
    // below catches it.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        spdlog::warn("{}: not a JSON object; the language follows the device", kOptionsFile);
        return std::nullopt;
    }
    const nlohmann::json& member = j.value(kLanguageMember, nlohmann::json());
    // An absent or null member means no choice was made and passes silently; a value that matches
    // no language is warned about.
    if (member.is_null()) return std::nullopt;
    std::optional<std::string> code =
        member.is_string() ? matchLanguage(member.get<std::string>()) : std::nullopt;
    if (!code)
        spdlog::warn("{}: \"{}\" is not a language of the game; the language follows the device",
                     kOptionsFile, member.dump());
    return code;
}

bool saveLanguage(const std::filesystem::path& dataDir, const std::optional<std::string>& code) {
    // The other options in the file stay as they are.
    nlohmann::json j = nlohmann::json::object();
    if (std::optional<std::string> text = readTextFile(dataDir / kOptionsFile)) {
        // A file that does not parse to an object is not kept: the write below replaces it with a
        // new one.
        nlohmann::json old = nlohmann::json::parse(*text, nullptr, false);
        if (old.is_object()) j = std::move(old);
    }
    // No code removes the member, so savedLanguage then finds no choice.
    if (code)
        j[kLanguageMember] = *code;
    else
        j.erase(kLanguageMember);
    const std::string out = j.dump(2) + "\n";
    std::string error;
    if (writeFileSafely(dataDir / kOptionsFile,
                        {reinterpret_cast<const std::uint8_t*>(out.data()), out.size()}, error))
        return true;
    spdlog::error("{}: {}", kOptionsFile, error);
    return false;
}

}  // namespace eb
