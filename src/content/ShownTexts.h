#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Catalogue.h"

namespace eb {

// One text the game shows, in English, and where it is written ("scenes/HUB.json",
// "src/flow/HubMenu.cpp").
struct ShownText {
    std::string text;
    std::string where;
};

// Every text with words that the content's scenes and game templates show: the shown-text
// fields of their components (a Label's text, a hint list), scenes written out as the game
// builds them. Needs the game's components registered. Each text once, in file order.
std::vector<ShownText> contentTexts(std::vector<std::string>& errors);

// Every text with words that the code shows: the English texts written as the first argument of
// tr("...") or shownLater("...") in the C++ sources under `sourceDir` (src/).
std::vector<ShownText> codeTexts(const std::filesystem::path& sourceDir);

// Both lists, each text once: the content's first, then the code's.
std::vector<ShownText> gameTexts(const std::filesystem::path& sourceDir,
                                 std::vector<std::string>& errors);

// The shown texts `catalogue` has no entry for, and its entries that no shown text uses.
struct CatalogueGaps {
    std::vector<ShownText> missing;
    std::vector<std::string> unused;
};
CatalogueGaps catalogueGaps(const Catalogue& catalogue, const std::vector<ShownText>& shown);

// The shown texts as a gettext template (.pot) for translators' tools: one entry a text, each
// with a "#:" line naming where it is written.
std::string catalogueTemplate(const std::vector<ShownText>& shown);

}  // namespace eb
