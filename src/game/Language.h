#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Catalogue.h"

namespace eb {

// A language the game ships (content/languages/languages.json): its code, its own name as the
// language selector shows it, and its catalogue under content/languages (none for English).
struct GameLanguage {
    std::string code;       // "de", "pt-BR"
    std::string name;       // "Deutsch"
    std::string catalogue;  // "de.po"; empty for English
};

inline constexpr const char* kEnglish = "en";

// The shipped languages, English first (English alone when the list cannot be read).
const std::vector<GameLanguage>& gameLanguages();

// The shipped language a locale names: "de", "de-AT", "de_DE.UTF-8" and "DE" are German;
// "pt", "pt-BR" and "pt_PT" are Brazilian Portuguese, the one Portuguese shipped. None when no
// shipped language matches.
std::optional<std::string> matchLanguage(std::string_view locale);

// The first of the device's preferred locales (most preferred first) that names a shipped
// language; English when none does.
std::string languageFromDevice(const std::vector<std::string>& preferredLocales);

// Reads the language's catalogue and makes it the one the game shows its texts from. English,
// an unknown code or a faulty catalogue leave the game in English (a fault in one log line that
// names the file and line). Scenes loaded afterwards show the chosen language. Returns the
// language now in use.
std::string showLanguage(const std::string& code);

// The catalogue of a shipped language, read from content; none (and `error`) when it is
// missing or faulty. English has an empty catalogue.
std::optional<Catalogue> readLanguageCatalogue(const GameLanguage& language, std::string& error);

// The player's choice, kept as "language" in options.json in the data folder: a shipped code,
// or none to follow the device.
std::optional<std::string> savedLanguage(const std::filesystem::path& dataDir);
bool saveLanguage(const std::filesystem::path& dataDir, const std::optional<std::string>& code);

}  // namespace eb
