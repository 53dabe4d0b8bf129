#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelCheck.h"
#include "content/TiledMap.h"

namespace eb {

// What a player's own level may hold (content/custom_levels.json): the bounds that keep a
// hostile or careless file from costing unbounded time or memory, and the object types a
// level may place.
struct CustomMapRules {
    std::uintmax_t maxFileBytes = 0;
    int maxWidth = 0;   // tiles
    int maxHeight = 0;  // tiles
    std::size_t maxObjects = 0;
    std::vector<std::string> objectTypes;

    bool allowsType(const std::string& type) const;
};

// The rules from their content file; empty, with `error` set, when it cannot be read.
std::optional<CustomMapRules> readCustomMapRules(const std::filesystem::path& file,
                                                 std::string& error);

// The verdict on one player-made map: its problems in the order found, each a whole line that
// names the file and, where one is at fault, the object and its place on the map. A map with no
// problems may be offered; the map itself is kept when it could be read.
struct CustomMapVerdict {
    std::optional<TiledMap> map;
    std::vector<std::string> problems;

    bool ok() const { return map.has_value() && problems.empty(); }
};

// Checks a player's map before anything else reads it: the file's size first (nothing larger is
// read), then the map's size and object count, the object types, every path it names (tile
// sets, object templates, file properties: relative, inside the map's folder, and the tile sets
// and templates present), and last the level checker's rules, reach proof included, as for a
// level of the game except the start, which may stand anywhere on ground.
CustomMapVerdict checkCustomMap(const std::filesystem::path& file, const CustomMapRules& rules,
                                const LevelCheckOptions& options = {});

// Whether `relative`, as a map names it, is a relative path that stays inside `folder`.
bool staysInsideFolder(const std::filesystem::path& folder, const std::string& relative);

}  // namespace eb
