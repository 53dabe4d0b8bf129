#pragma once

// What the three parts of the Tiled map reader share: the reader itself and the checks and
// limits every part applies. Only the reader's own files include this.

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/TiledMap.h"

namespace eb::tiled {

using nlohmann::json;

// The largest coordinate, size or number property a map may hold: 1e7 pixels are some 300,000
// units, far past any level, and well inside what the physics accepts.
constexpr double kMaxMapNumber = 1.0e7;

constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;
// A level is a few hundred tiles wide; this only keeps a broken size from exhausting memory.
constexpr std::int64_t kMaxTiles = std::int64_t{1} << 24;

// "null", "a bool", "an int" ...: the kind of a JSON value as a message names it.
std::string kindOf(const json& v);
// "an int", "a bool" ...: the kind of a property as a message names it.
std::string withArticle(TiledPropertyType type);
// The kFlip bits held in the top four bits of a raw gid.
std::uint8_t flipBits(std::uint32_t raw);

inline bool isWhole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

// What a group passes on to the layers inside it.
struct GroupState {
    double offsetX = 0.0, offsetY = 0.0;  // pixels
    bool visible = true;
    double opacity = 1.0;
};

// Reads one map, layer by layer, into `map`; each part it leaves out is added to `errors`.
// The header and the layers are read in TiledMap.cpp, properties in TiledProperties.cpp and
// tile data in TiledTileData.cpp.
class TiledMapReader {
public:
    TiledMapReader(std::string file, TiledMap& map, std::vector<std::string>& errors)
        : file_(std::move(file)), map_(map), errors_(errors) {}

    bool readHeader(const json& root);
    void readTilesets(const json& root);
    void readLayers(const json& list, const GroupState& group, const std::string& where);
    void checkObjectReferences();

private:
    void error(const std::string& where, const std::string& message) {
        errors_.push_back(where.empty() ? fmt::format("{}: {}", file_, message)
                                        : fmt::format("{}: {}: {}", file_, where, message));
    }

    // Each reads `key` of `obj` into `out`. A missing key leaves `out` as it is and is an
    // error only when `required`; a value of the wrong kind is always one. False on error.
    bool readInt(const json& obj, const char* key, int& out, const std::string& where,
                 bool required = false);
    bool readNumber(const json& obj, const char* key, double& out, const std::string& where,
                    bool required = false);
    bool readBool(const json& obj, const char* key, bool& out, const std::string& where);
    bool readString(const json& obj, const char* key, std::string& out, const std::string& where);

    TiledProperties readProperties(const json& owner, const std::string& where);
    std::optional<TiledProperty> readProperty(const json& p, std::size_t index,
                                              const std::string& where);

    void readTileLayer(const json& l, const GroupState& group, const std::string& where, int id,
                       std::string name, bool visible, double opacity);
    bool readTileData(const json& l, TiledTileLayer& layer, const std::string& where);
    void readObjectLayer(const json& l, const GroupState& group, const std::string& where, int id,
                         std::string name, bool visible);
    std::optional<TiledObject> readObject(const json& o, std::size_t index,
                                          const std::string& layerWhere,
                                          const std::string& layerName, const GroupState& at);

    std::string file_;
    TiledMap& map_;
    std::vector<std::string>& errors_;
    int order_ = 0;
    std::map<int, std::string> objectIds_;  // id -> where it was first seen
    // Object references to check once every object is known.
    struct Reference {
        std::string where;
        std::string property;
        int id;
    };
    std::vector<Reference> references_;
};

}  // namespace eb::tiled
