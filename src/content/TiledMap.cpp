#include "content/TiledMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>

#include "content/TileMerge.h"

namespace eb {

using nlohmann::json;

std::string_view tiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::Bool:
            return "bool";
        case TiledPropertyType::Int:
            return "int";
        case TiledPropertyType::Float:
            return "float";
        case TiledPropertyType::String:
            return "string";
        case TiledPropertyType::Color:
            return "color";
        case TiledPropertyType::File:
            return "file";
        case TiledPropertyType::Object:
            return "object";
    }
    return "?";
}

// ---- properties ----

const TiledProperty* TiledProperties::find(std::string_view name) const {
    for (const auto& p : items_)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<bool> TiledProperties::getBool(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p || p->type != TiledPropertyType::Bool) return std::nullopt;
    return std::get<bool>(p->value);
}

std::optional<std::int64_t> TiledProperties::getInt(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::Int) return std::get<std::int64_t>(p->value);
    if (p->type == TiledPropertyType::Float) {
        const double v = std::get<double>(p->value);
        // 2^63 is exact as a double; anything at or past it does not fit.
        if (v == std::floor(v) && std::abs(v) < 9.2233720368547758e18)
            return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

std::optional<double> TiledProperties::getFloat(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::Float) return std::get<double>(p->value);
    if (p->type == TiledPropertyType::Int)
        return static_cast<double>(std::get<std::int64_t>(p->value));
    return std::nullopt;
}

std::optional<std::string> TiledProperties::getString(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p) return std::nullopt;
    if (p->type == TiledPropertyType::String || p->type == TiledPropertyType::Color ||
        p->type == TiledPropertyType::File)
        return std::get<std::string>(p->value);
    return std::nullopt;
}

std::optional<int> TiledProperties::getObject(std::string_view name) const {
    const TiledProperty* p = find(name);
    if (!p || p->type != TiledPropertyType::Object) return std::nullopt;
    return static_cast<int>(std::get<std::int64_t>(p->value));
}

json TiledProperties::toJson() const {
    json out = json::object();
    for (const auto& p : items_) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

// ---- layers and map ----

std::uint32_t TiledTileLayer::gid(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(column);
    return i < gids.size() ? gids[i] : 0;
}

std::uint8_t TiledTileLayer::flip(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return kFlipNone;
    const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(column);
    return i < flips.size() ? flips[i] : kFlipNone;
}

TiledVec2 TiledMap::toWorld(double pixelX, double pixelY) const {
    return {pixelX / tileWidth, height - pixelY / tileHeight};
}

const TiledTileLayer* TiledMap::tileLayer(std::string_view name) const {
    for (const auto& l : tileLayers)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObjectLayer* TiledMap::objectLayer(std::string_view name) const {
    for (const auto& l : objectLayers)
        if (l.name == name) return &l;
    return nullptr;
}

const TiledObject* TiledMap::object(int id) const {
    for (const auto& l : objectLayers)
        for (const auto& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

std::vector<const TiledObject*> TiledMap::objectsOfType(std::string_view type) const {
    std::vector<const TiledObject*> found;
    for (const auto& l : objectLayers) {
        if (l.isRoute()) continue;
        for (const auto& o : l.objects)
            if (o.type == type) found.push_back(&o);
    }
    return found;
}

std::vector<TiledBox> TiledMap::solidBoxes() const {
    std::vector<TiledBox> all;
    for (const auto& l : tileLayers)
        if (l.solid) all.insert(all.end(), l.boxes.begin(), l.boxes.end());
    return all;
}

const TiledTileset* TiledMap::tilesetFor(std::uint32_t gid) const {
    if (gid == 0) return nullptr;
    const TiledTileset* best = nullptr;
    for (const auto& t : tilesets)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    if (best && !best->external() && best->tileCount > 0 &&
        gid - best->firstGid >= static_cast<std::uint32_t>(best->tileCount))
        return nullptr;
    return best;
}

// ---- reading ----

namespace {

// The largest coordinate, size or number property a map may hold: 1e7 pixels are some 300,000
// units, far past any level, and well inside what the physics accepts.
constexpr double kMaxMapNumber = 1.0e7;

constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;
// A level is a few hundred tiles wide; this only keeps a broken size from exhausting memory.
constexpr std::int64_t kMaxTiles = std::int64_t{1} << 24;

std::string kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an int";
        case json::value_t::number_float:
            return "a float";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

std::uint8_t flipBits(std::uint32_t raw) {
    return static_cast<std::uint8_t>(((raw >> 31) & 1u) | (((raw >> 30) & 1u) << 1) |
                                     (((raw >> 29) & 1u) << 2) | (((raw >> 28) & 1u) << 3));
}

// "an int", "a bool" ...: the kind of a property as a message names it.
std::string withArticle(TiledPropertyType type) {
    const bool vowel = type == TiledPropertyType::Int || type == TiledPropertyType::Object;
    return fmt::format("{} {}", vowel ? "an" : "a", tiledPropertyTypeName(type));
}

bool isWhole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = value(c);
        if (v < 0 || padding > 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFFu));
        }
    }
    if (padding > 2) return std::nullopt;
    return out;
}

// What a group passes on to the layers inside it.
struct GroupState {
    double offsetX = 0.0, offsetY = 0.0;  // pixels
    bool visible = true;
    double opacity = 1.0;
};

class Reader {
public:
    Reader(std::string file, TiledMap& map, std::vector<std::string>& errors)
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

bool Reader::readInt(const json& obj, const char* key, int& out, const std::string& where,
                     bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) error(where, fmt::format("\"{}\" is missing", key));
        return !required;
    }
    if (it->is_number_integer() || (it->is_number_float() && isWhole(it->get<double>()))) {
        const double v = it->get<double>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
        error(where, fmt::format("\"{}\" is out of range", key));
        return false;
    }
    error(where, fmt::format("\"{}\" is {}, expected an int", key, kindOf(*it)));
    return false;
}

bool Reader::readNumber(const json& obj, const char* key, double& out, const std::string& where,
                        bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) error(where, fmt::format("\"{}\" is missing", key));
        return !required;
    }
    if (!it->is_number()) {
        error(where, fmt::format("\"{}\" is {}, expected a number", key, kindOf(*it)));
        return false;
    }
    out = it->get<double>();
    if (!std::isfinite(out) || std::abs(out) > kMaxMapNumber) {
        error(where, fmt::format("\"{}\" is {}, beyond the {:g} pixels a map may span", key,
                                 it->dump(), kMaxMapNumber));
        return false;
    }
    return true;
}

bool Reader::readBool(const json& obj, const char* key, bool& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) {
        error(where, fmt::format("\"{}\" is {}, expected a bool", key, kindOf(*it)));
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool Reader::readString(const json& obj, const char* key, std::string& out,
                        const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error(where, fmt::format("\"{}\" is {}, expected a string", key, kindOf(*it)));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Reader::readHeader(const json& root) {
    if (!root.is_object()) {
        error("", fmt::format("the map is {}, expected a JSON object", kindOf(root)));
        return false;
    }
    bool ok = true;
    std::string type;
    if (readString(root, "type", type, "") && !type.empty() && type != "map") {
        error("", fmt::format("this is a Tiled \"{}\" file, not a map", type));
        ok = false;
    }
    std::string orientation = "orthogonal";
    if (readString(root, "orientation", orientation, "") && orientation != "orthogonal") {
        error("",
              fmt::format("orientation \"{}\" is not supported, only \"orthogonal\"", orientation));
        ok = false;
    }
    bool infinite = false;
    if (readBool(root, "infinite", infinite, "") && infinite) {
        error("", "infinite maps are not supported: untick \"Infinite\" in the map properties");
        ok = false;
    }
    const std::array<std::pair<const char*, int*>, 4> sizes = {{{"width", &map_.width},
                                                                {"height", &map_.height},
                                                                {"tilewidth", &map_.tileWidth},
                                                                {"tileheight", &map_.tileHeight}}};
    for (const auto& [key, field] : sizes) {
        if (!readInt(root, key, *field, "", true)) {
            ok = false;
        } else if (*field <= 0) {
            error("", fmt::format("\"{}\" is {}, expected a positive number", key, *field));
            ok = false;
        }
    }
    if (ok && std::int64_t{map_.width} * map_.height > kMaxTiles) {
        error("", fmt::format("the map is {} x {} tiles, more than a level can hold", map_.width,
                              map_.height));
        ok = false;
    }
    if (!ok) return false;

    readString(root, "backgroundcolor", map_.backgroundColor, "");
    map_.properties = readProperties(root, "");
    return true;
}

void Reader::readTilesets(const json& root) {
    auto it = root.find("tilesets");
    if (it == root.end()) return;
    if (!it->is_array()) {
        error("", fmt::format("\"tilesets\" is {}, expected an array", kindOf(*it)));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& t = (*it)[i];
        std::string where = fmt::format("tileset #{}", i + 1);
        if (!t.is_object()) {
            error(where, fmt::format("is {}, expected an object", kindOf(t)));
            continue;
        }
        TiledTileset ts;
        readString(t, "name", ts.name, where);
        if (!ts.name.empty()) where = fmt::format("tileset \"{}\"", ts.name);
        int firstGid = 0;
        if (!readInt(t, "firstgid", firstGid, where, true)) continue;
        if (firstGid <= 0) {
            error(where, fmt::format("\"firstgid\" is {}, expected a positive number", firstGid));
            continue;
        }
        ts.firstGid = static_cast<std::uint32_t>(firstGid);
        bool ok = readString(t, "source", ts.source, where);
        ok = readString(t, "image", ts.image, where) && ok;
        ok = readInt(t, "tilewidth", ts.tileWidth, where) && ok;
        ok = readInt(t, "tileheight", ts.tileHeight, where) && ok;
        ok = readInt(t, "tilecount", ts.tileCount, where) && ok;
        ok = readInt(t, "columns", ts.columns, where) && ok;
        ok = readInt(t, "imagewidth", ts.imageWidth, where) && ok;
        ok = readInt(t, "imageheight", ts.imageHeight, where) && ok;
        ok = readInt(t, "margin", ts.margin, where) && ok;
        ok = readInt(t, "spacing", ts.spacing, where) && ok;
        if (!ok) continue;
        map_.tilesets.push_back(std::move(ts));
    }
    std::stable_sort(map_.tilesets.begin(), map_.tilesets.end(),
                     [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });
}

std::optional<TiledProperty> Reader::readProperty(const json& p, std::size_t index,
                                                  const std::string& where) {
    if (!p.is_object()) {
        error(where, fmt::format("property #{} is {}, expected an object", index + 1, kindOf(p)));
        return std::nullopt;
    }
    auto nameIt = p.find("name");
    if (nameIt == p.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        error(where, fmt::format("property #{} has no name", index + 1));
        return std::nullopt;
    }
    TiledProperty prop;
    prop.name = nameIt->get<std::string>();
    auto typeIt = p.find("type");
    if (typeIt == p.end() || !typeIt->is_string()) {
        error(where, fmt::format("property \"{}\" has no type", prop.name));
        return std::nullopt;
    }
    const std::string typeName = typeIt->get<std::string>();
    static const std::array<std::pair<std::string_view, TiledPropertyType>, 7> kTypes = {{
        {"bool", TiledPropertyType::Bool},
        {"int", TiledPropertyType::Int},
        {"float", TiledPropertyType::Float},
        {"string", TiledPropertyType::String},
        {"color", TiledPropertyType::Color},
        {"file", TiledPropertyType::File},
        {"object", TiledPropertyType::Object},
    }};
    auto known = std::find_if(kTypes.begin(), kTypes.end(),
                              [&](const auto& k) { return k.first == typeName; });
    if (known == kTypes.end()) {
        error(where, fmt::format("property \"{}\" has unknown type \"{}\"", prop.name, typeName));
        return std::nullopt;
    }
    prop.type = known->second;
    if (auto pt = p.find("propertytype"); pt != p.end() && pt->is_string())
        prop.propertyType = pt->get<std::string>();

    auto valueIt = p.find("value");
    if (valueIt == p.end()) {
        error(where, fmt::format("property \"{}\" has no value", prop.name));
        return std::nullopt;
    }
    const json& v = *valueIt;
    auto wrongKind = [&] {
        error(where,
              fmt::format("property \"{}\" is {}, expected {}", prop.name, kindOf(v), typeName));
        return std::nullopt;
    };
    switch (prop.type) {
        case TiledPropertyType::Bool:
            if (!v.is_boolean()) return wrongKind();
            prop.value = v.get<bool>();
            break;
        case TiledPropertyType::Int:
        case TiledPropertyType::Object: {
            if (v.is_number_unsigned() &&
                v.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                error(where, fmt::format("property \"{}\" is out of range", prop.name));
                return std::nullopt;
            }
            if (v.is_number_integer()) {
                prop.value = v.get<std::int64_t>();
            } else if (v.is_number_float() && isWhole(v.get<double>()) &&
                       std::abs(v.get<double>()) < 9.2233720368547758e18) {
                prop.value = static_cast<std::int64_t>(v.get<double>());
            } else {
                return wrongKind();
            }
            if (prop.type == TiledPropertyType::Object) {
                const auto id = std::get<std::int64_t>(prop.value);
                if (id < 0 || id > std::numeric_limits<int>::max()) {
                    error(where, fmt::format("property \"{}\" refers to object {}, which is not "
                                             "an object id",
                                             prop.name, id));
                    return std::nullopt;
                }
                if (id != 0) references_.push_back({where, prop.name, static_cast<int>(id)});
            }
            break;
        }
        case TiledPropertyType::Float:
            if (!v.is_number()) return wrongKind();
            if (!std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > kMaxMapNumber) {
                error(where,
                      fmt::format("property \"{}\" is {}, out of range", prop.name, v.dump()));
                return std::nullopt;
            }
            prop.value = v.get<double>();
            break;
        case TiledPropertyType::String:
        case TiledPropertyType::File:
            if (!v.is_string()) return wrongKind();
            prop.value = v.get<std::string>();
            break;
        case TiledPropertyType::Color: {
            if (!v.is_string()) return wrongKind();
            const std::string s = v.get<std::string>();
            const bool hex = std::all_of(s.begin() + (s.empty() ? 0 : 1), s.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            });
            if (!s.empty() && (s[0] != '#' || (s.size() != 7 && s.size() != 9) || !hex)) {
                error(where, fmt::format("property \"{}\" is \"{}\", expected a colour such as "
                                         "#ff8000ff",
                                         prop.name, s));
                return std::nullopt;
            }
            prop.value = s;
            break;
        }
    }
    return prop;
}

TiledProperties Reader::readProperties(const json& owner, const std::string& where) {
    TiledProperties props;
    auto it = owner.find("properties");
    if (it == owner.end() || it->is_null()) return props;
    if (!it->is_array()) {
        error(where, fmt::format("\"properties\" is {}, expected an array", kindOf(*it)));
        return props;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto p = readProperty((*it)[i], i, where);
        if (!p) continue;
        if (props.has(p->name)) {
            error(where, fmt::format("property \"{}\" appears twice", p->name));
            continue;
        }
        props.add(std::move(*p));
    }
    return props;
}

void Reader::readLayers(const json& list, const GroupState& group, const std::string& outer) {
    if (!list.is_array()) {
        error(outer, fmt::format("\"layers\" is {}, expected an array", kindOf(list)));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& l = list[i];
        const int order = order_++;
        std::string where = fmt::format("layer #{}", order + 1);
        if (!l.is_object()) {
            error(where, fmt::format("is {}, expected an object", kindOf(l)));
            continue;
        }
        std::string name;
        readString(l, "name", name, where);
        if (!name.empty()) where = fmt::format("layer \"{}\"", name);

        std::string type;
        int id = 0;
        bool visible = true;
        double opacity = 1.0, offsetX = 0.0, offsetY = 0.0;
        bool ok = readString(l, "type", type, where);
        ok = readInt(l, "id", id, where) && ok;
        ok = readBool(l, "visible", visible, where) && ok;
        ok = readNumber(l, "opacity", opacity, where) && ok;
        ok = readNumber(l, "offsetx", offsetX, where) && ok;
        ok = readNumber(l, "offsety", offsetY, where) && ok;
        if (!ok) continue;

        GroupState inner{group.offsetX + offsetX, group.offsetY + offsetY, group.visible && visible,
                         group.opacity * opacity};
        if (type == "tilelayer") {
            readTileLayer(l, inner, where, id, name, inner.visible, inner.opacity);
        } else if (type == "objectgroup") {
            readObjectLayer(l, inner, where, id, name, inner.visible);
        } else if (type == "group") {
            auto sub = l.find("layers");
            if (sub != l.end()) readLayers(*sub, inner, where);
        } else if (type == "imagelayer") {
            // Backdrops are drawn from the game's own sprites, not from the map.
        } else if (type.empty()) {
            error(where, "has no type");
        } else {
            error(where, fmt::format("has unknown type \"{}\"", type));
        }
    }
}

bool Reader::readTileData(const json& l, TiledTileLayer& layer, const std::string& where) {
    if (l.contains("chunks")) {
        error(where, "holds chunks of an infinite map; untick \"Infinite\" in the map properties");
        return false;
    }
    std::string encoding, compression;
    if (!readString(l, "encoding", encoding, where) ||
        !readString(l, "compression", compression, where))
        return false;
    if (!compression.empty()) {
        error(where, fmt::format("tile data is compressed (\"{}\"); save the map with tile layer "
                                 "format \"CSV\"",
                                 compression));
        return false;
    }
    auto dataIt = l.find("data");
    if (dataIt == l.end()) {
        error(where, "has no tile data");
        return false;
    }
    const std::size_t expected =
        static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    std::vector<std::uint32_t> raw;

    if (encoding.empty() || encoding == "csv") {
        if (!dataIt->is_array()) {
            error(where, fmt::format("tile data is {}, expected an array", kindOf(*dataIt)));
            return false;
        }
        raw.reserve(dataIt->size());
        for (std::size_t i = 0; i < dataIt->size(); ++i) {
            const json& v = (*dataIt)[i];
            if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<std::int64_t>() < 0) ||
                v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
                error(where, fmt::format("tile data entry {} is {}, expected a tile id", i + 1,
                                         v.is_number() ? v.dump() : kindOf(v)));
                return false;
            }
            raw.push_back(v.get<std::uint32_t>());
        }
    } else if (encoding == "base64") {
        if (!dataIt->is_string()) {
            error(where, fmt::format("tile data is {}, expected a base64 string", kindOf(*dataIt)));
            return false;
        }
        auto bytes = decodeBase64(dataIt->get<std::string>());
        if (!bytes || bytes->size() % 4 != 0) {
            error(where, "tile data is not valid base64");
            return false;
        }
        raw.reserve(bytes->size() / 4);
        for (std::size_t i = 0; i + 3 < bytes->size(); i += 4)
            raw.push_back(std::uint32_t{(*bytes)[i]} | (std::uint32_t{(*bytes)[i + 1]} << 8) |
                          (std::uint32_t{(*bytes)[i + 2]} << 16) |
                          (std::uint32_t{(*bytes)[i + 3]} << 24));
    } else {
        error(where, fmt::format("tile data encoding \"{}\" is not supported; save the map with "
                                 "tile layer format \"CSV\"",
                                 encoding));
        return false;
    }

    if (raw.size() != expected) {
        error(where, fmt::format("tile data holds {} tiles, expected {} ({} x {})", raw.size(),
                                 expected, layer.width, layer.height));
        return false;
    }
    layer.gids.resize(expected);
    layer.flips.resize(expected);
    bool reported = false;
    for (std::size_t i = 0; i < expected; ++i) {
        layer.gids[i] = raw[i] & kGidMask;
        layer.flips[i] = flipBits(raw[i]);
        if (!reported && layer.gids[i] != 0 && !map_.tilesetFor(layer.gids[i])) {
            error(where, fmt::format("tile {} at column {}, row {} belongs to no tileset",
                                     layer.gids[i], i % static_cast<std::size_t>(layer.width),
                                     i / static_cast<std::size_t>(layer.width)));
            reported = true;
        }
    }
    return true;
}

void Reader::readTileLayer(const json& l, const GroupState& group, const std::string& where, int id,
                           std::string name, bool visible, double opacity) {
    TiledTileLayer layer;
    layer.id = id;
    layer.name = std::move(name);
    layer.order = order_ - 1;
    layer.visible = visible;
    layer.opacity = opacity;
    layer.width = map_.width;
    layer.height = map_.height;
    int x = 0, y = 0;
    bool ok = readInt(l, "width", layer.width, where);
    ok = readInt(l, "height", layer.height, where) && ok;
    ok = readInt(l, "x", x, where) && ok;
    ok = readInt(l, "y", y, where) && ok;
    if (!ok) return;
    if (layer.width <= 0 || layer.height <= 0 ||
        std::int64_t{layer.width} * layer.height > kMaxTiles) {
        error(where,
              fmt::format("size {} x {} is not a usable layer size", layer.width, layer.height));
        return;
    }
    // The layer's x and y are in tiles (always 0 as Tiled saves finite maps); offsets in pixels.
    const double pixelX = group.offsetX + static_cast<double>(x) * map_.tileWidth;
    const double pixelY = group.offsetY + static_cast<double>(y) * map_.tileHeight;
    layer.offset = {pixelX / map_.tileWidth, -pixelY / map_.tileHeight};

    layer.properties = readProperties(l, where);
    layer.tag = "Ground";
    if (const TiledProperty* tag = layer.properties.find("tag")) {
        if (auto s = layer.properties.getString("tag"); s && tag->type == TiledPropertyType::String)
            layer.tag = *s;
        else
            error(where,
                  fmt::format("property \"tag\" is {}, expected string", withArticle(tag->type)));
        if (layer.tag.empty()) {
            error(where, "property \"tag\" is empty; leave it out for \"Ground\"");
            layer.tag = "Ground";
        }
    }
    if (const TiledProperty* solid = layer.properties.find("solid")) {
        if (auto b = layer.properties.getBool("solid"))
            layer.solid = *b;
        else
            error(where,
                  fmt::format("property \"solid\" is {}, expected bool", withArticle(solid->type)));
    }

    if (!readTileData(l, layer, where)) return;

    if (layer.solid) {
        // Box centres: the layer's top edge sits at map height minus its offset in tiles.
        const double top = map_.height + layer.offset.y;
        for (const TileRect& r : mergeTiles(layer.gids, layer.width, layer.height)) {
            TiledBox box;
            box.centre = {layer.offset.x + r.column + r.width / 2.0,
                          top - (r.row + r.height / 2.0)};
            box.size = {static_cast<double>(r.width), static_cast<double>(r.height)};
            box.tag = layer.tag;
            layer.boxes.push_back(std::move(box));
        }
    }
    map_.tileLayers.push_back(std::move(layer));
}

void Reader::readObjectLayer(const json& l, const GroupState& group, const std::string& where,
                             int id, std::string name, bool visible) {
    TiledObjectLayer layer;
    layer.id = id;
    layer.name = std::move(name);
    layer.order = order_ - 1;
    layer.visible = visible;
    layer.properties = readProperties(l, where);
    auto list = l.find("objects");
    if (list != l.end()) {
        if (!list->is_array()) {
            error(where, fmt::format("\"objects\" is {}, expected an array", kindOf(*list)));
        } else {
            for (std::size_t i = 0; i < list->size(); ++i)
                if (auto o = readObject((*list)[i], i, where, layer.name, group))
                    layer.objects.push_back(std::move(*o));
        }
    }
    map_.objectLayers.push_back(std::move(layer));
}

std::optional<TiledObject> Reader::readObject(const json& o, std::size_t index,
                                              const std::string& layerWhere,
                                              const std::string& layerName, const GroupState& at) {
    if (!o.is_object()) {
        error(layerWhere,
              fmt::format("object #{} is {}, expected an object", index + 1, kindOf(o)));
        return std::nullopt;
    }
    TiledObject obj;
    obj.layer = layerName;
    std::string where = fmt::format("{}, object #{}", layerWhere, index + 1);
    readString(o, "name", obj.name, where);
    if (!obj.name.empty()) where = fmt::format("{} \"{}\"", where, obj.name);
    if (!readInt(o, "id", obj.id, where, true)) return std::nullopt;
    if (obj.id <= 0) {
        error(where, fmt::format("\"id\" is {}, expected a positive number", obj.id));
        return std::nullopt;
    }
    where = obj.name.empty() ? fmt::format("{}, object {}", layerWhere, obj.id)
                             : fmt::format("{}, object {} \"{}\"", layerWhere, obj.id, obj.name);

    // Tiled 1.8 writes "type"; later versions call it "class".
    std::string type, cls;
    readString(o, "type", type, where);
    readString(o, "class", cls, where);
    obj.type = type.empty() ? cls : type;

    double x = 0, y = 0, w = 0, h = 0, rotation = 0;
    bool point = false, ellipse = false;
    readString(o, "template", obj.templateFile, where);
    // An object made from a template may leave out what the template gives it.
    const bool required = obj.templateFile.empty();
    bool ok = readNumber(o, "x", x, where, required);
    ok = readNumber(o, "y", y, where, required) && ok;
    ok = readNumber(o, "width", w, where) && ok;
    ok = readNumber(o, "height", h, where) && ok;
    ok = readNumber(o, "rotation", rotation, where) && ok;
    ok = readBool(o, "visible", obj.visible, where) && ok;
    ok = readBool(o, "point", point, where) && ok;
    ok = readBool(o, "ellipse", ellipse, where) && ok;
    if (!ok) return std::nullopt;
    if (w < 0 || h < 0) {
        error(where, fmt::format("size {} x {} is negative", w, h));
        return std::nullopt;
    }

    std::vector<std::pair<double, double>> local;  // polygon points, pixels from the origin
    auto gidIt = o.find("gid");
    auto polygon = o.find("polygon");
    auto polyline = o.find("polyline");
    if (gidIt != o.end()) {
        if (!gidIt->is_number_unsigned() ||
            gidIt->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            error(where, fmt::format("\"gid\" is {}, expected a tile id", kindOf(*gidIt)));
            return std::nullopt;
        }
        const auto raw = gidIt->get<std::uint32_t>();
        obj.shape = TiledShape::Tile;
        obj.gid = raw & kGidMask;
        obj.flip = flipBits(raw);
        if (obj.gid != 0 && !map_.tilesetFor(obj.gid))
            error(where, fmt::format("tile {} belongs to no tileset", obj.gid));
    } else if (point) {
        obj.shape = TiledShape::Point;
        w = h = 0;
    } else if (ellipse) {
        obj.shape = TiledShape::Ellipse;
    } else if (polygon != o.end() || polyline != o.end()) {
        const bool closed = polygon != o.end();
        const json& pts = closed ? *polygon : *polyline;
        obj.shape = closed ? TiledShape::Polygon : TiledShape::Polyline;
        const char* key = closed ? "polygon" : "polyline";
        if (!pts.is_array()) {
            error(where, fmt::format("\"{}\" is {}, expected an array", key, kindOf(pts)));
            return std::nullopt;
        }
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const json& p = pts[i];
            double px = 0, py = 0;
            if (!p.is_object() || !readNumber(p, "x", px, where, true) ||
                !readNumber(p, "y", py, where, true)) {
                error(where, fmt::format("\"{}\" point {} is not an {{x, y}} pair", key, i + 1));
                return std::nullopt;
            }
            local.emplace_back(px, py);
        }
    } else if (o.contains("text")) {
        obj.shape = TiledShape::Text;
    }

    // Tiled turns an object clockwise (y points down) about its origin: the top-left corner of
    // a rectangle, the bottom-left corner of a tile object.
    const double rad = rotation * std::numbers::pi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    auto place = [&](double dx, double dy) {
        return map_.toWorld(at.offsetX + x + c * dx - s * dy, at.offsetY + y + s * dx + c * dy);
    };
    switch (obj.shape) {
        case TiledShape::Rectangle:
        case TiledShape::Ellipse:
        case TiledShape::Text:
            obj.position = place(w / 2, h / 2);
            break;
        case TiledShape::Tile:
            obj.position = place(w / 2, -h / 2);
            break;
        case TiledShape::Point:
        case TiledShape::Polygon:
        case TiledShape::Polyline:
            obj.position = place(0, 0);
            break;
    }
    for (const auto& [px, py] : local) obj.points.push_back(place(px, py));
    obj.size = {w / map_.tileWidth, h / map_.tileHeight};
    // Counter-clockwise with y up, kept within (-180, 180].
    double ccw = std::fmod(-rotation, 360.0);
    if (ccw <= -180.0) ccw += 360.0;
    if (ccw > 180.0) ccw -= 360.0;
    obj.rotation = ccw == 0.0 ? 0.0 : ccw;

    obj.properties = readProperties(o, where);

    auto [seen, fresh] = objectIds_.emplace(obj.id, where);
    if (!fresh) {
        error(where, fmt::format("id {} is already used by {}", obj.id, seen->second));
        return std::nullopt;
    }
    return obj;
}

void Reader::checkObjectReferences() {
    for (const auto& r : references_)
        if (!objectIds_.contains(r.id))
            error(r.where, fmt::format("property \"{}\" refers to object {}, which the map does "
                                       "not have",
                                       r.property, r.id));
}

}  // namespace

TiledLoadResult parseTiledMap(std::string_view jsonText, const std::string& displayName) {
    TiledLoadResult result;
    json root;
    try {
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        result.errors.push_back(fmt::format("{}: not valid JSON: {}", displayName, e.what()));
        return result;
    }

    TiledMap map;
    map.file = displayName;
    try {
        Reader reader(displayName, map, result.errors);
        if (!reader.readHeader(root)) return result;
        reader.readTilesets(root);
        auto layers = root.find("layers");
        if (layers == root.end())
            result.errors.push_back(fmt::format("{}: \"layers\" is missing", displayName));
        else
            reader.readLayers(*layers, GroupState{}, "");
        reader.checkObjectReferences();
    } catch (const std::exception& e) {
        // Every access above checks its kind first; this only keeps a missed case from
        // taking the game down with it.
        result.errors.push_back(fmt::format("{}: unreadable map: {}", displayName, e.what()));
        return result;
    }
    result.map = std::move(map);
    return result;
}

TiledLoadResult loadTiledMap(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TiledLoadResult result;
        result.errors.push_back(fmt::format("{}: cannot open {}", name, path.string()));
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseTiledMap(text.str(), name);
}

}  // namespace eb
