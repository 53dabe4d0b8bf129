/*
 * Turns the JSON text of a Tiled map into plain structs measured in tiles, with y pointing up. The
 * stages run in a fixed order: the header first, since placing objects divides by its tile sizes,
 * then the tilesets, which tile objects are checked against, then the layers, and last the
 * references between objects. Faults are collected as messages instead of stopping the load: a bad
 * header gives no map, while a bad tileset, layer or object is left out of it. A caller can
 * therefore get a map and errors together.
 */
#include "content/TiledMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "content/TiledMapReader.h"
#include "platform/TextFile.h"

namespace eb {

using nlohmann::json;

// Pixels count down from the top, world units are tiles counted up from the bottom edge. In a map
// 10 tiles high with 16-pixel tiles, pixel (32, 48) becomes (2, 7).
TiledVec2 TiledMap::toWorld(double pixelX, double pixelY) const {
    return {pixelX / tileWidth, height - pixelY / tileHeight};
}

// The first layer of that name wins; null when there is none. The pointer leads into the map's own
// list, so it holds only while the map lives and that list is unchanged.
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

// Ids are unique over the whole map, since the reader drops an object whose id is taken, so the
// first hit is the only one.
const TiledObject* TiledMap::object(int id) const {
    for (const auto& l : objectLayers)
        for (const auto& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

// Objects on route layers are passed over whatever their type. The pointers lead into the map and
// must not outlive it.
std::vector<const TiledObject*> TiledMap::objectsOfType(std::string_view type) const {
    std::vector<const TiledObject*> found;
    for (const auto& l : objectLayers) {
        if (l.isRoute()) continue;
        for (const auto& o : l.objects)
            if (o.type == type) found.push_back(&o);
    }
    return found;
}

// Boxes are joined in layer order as they are; nothing is merged across layers.
std::vector<TiledBox> TiledMap::solidBoxes() const {
    std::vector<TiledBox> all;
    for (const auto& l : tileLayers)
        if (l.solid) all.insert(all.end(), l.boxes.begin(), l.boxes.end());
    return all;
}

// Picks the tileset with the highest firstGid that is not above the gid: with tilesets starting at
// 1 and 65, gid 64 belongs to the first and 70 to the second. Null stands for the empty cell, gid
// 0, and for a gid that no tileset holds.
const TiledTileset* TiledMap::tilesetFor(std::uint32_t gid) const {
    if (gid == 0) return nullptr;
    const TiledTileset* best = nullptr;
    for (const auto& t : tilesets)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    // The upper end is checked only where the tile count is known; an external tileset, or a count
    // of 0, takes each gid from its first one on. With a start of 65 and a count of 4, gid 70 is
    // offset 5 and gives null.
    if (best && !best->external() && best->tileCount > 0 &&
        gid - best->firstGid >= static_cast<std::uint32_t>(best->tileCount))
        return nullptr;
    return best;
}

// ---- reading ----

namespace tiled {

// The article is part of the text, so that it fits straight into messages of the form "is ...,
// expected ...".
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

// True means the caller may go on: the value was read, or an optional key is absent and `out`
// keeps its default. False means an error has been recorded. A null value counts as the wrong kind
// here, unlike in readString.
bool TiledMapReader::readInt(const json& obj, const char* key, int& out, const std::string& where,
                             bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) error(where, fmt::format("\"{}\" is missing", key));
        return !required;
    }
    // A whole number written as a float, such as 16.0, is accepted. The value is held as a double
    // until its range is checked, because casting a double that does not fit an int is undefined.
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

// Same result as readInt. `out` is written before the range check, so after false it may hold the
// rejected value and must not be used.
bool TiledMapReader::readNumber(const json& obj, const char* key, double& out,
                                const std::string& where, bool required) {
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

bool TiledMapReader::readBool(const json& obj, const char* key, bool& out,
                              const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) {
        error(where, fmt::format("\"{}\" is {}, expected a bool", key, kindOf(*it)));
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Null counts as absent, so the caller's default stays.
bool TiledMapReader::readString(const json& obj, const char* key, std::string& out,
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

// Goes through all the header checks before giving up, so that one load reports every header fault
// it finds. After true, the map and tile sizes are positive, which the divisions in toWorld and
// readObject rely on.
bool TiledMapReader::readHeader(const json& root) {
    if (!root.is_object()) {
        error("", fmt::format("the map is {}, expected a JSON object", kindOf(root)));
        return false;
    }
    bool ok = true;
    std::string type;
    // A file that does not state its type passes; only a different type is turned away.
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
    // Multiplied in 64 bits because the product can pass the range of an int: 100000 x 100000 is
    // 10 billion. It is checked only when all four sizes were read well.
    if (ok && std::int64_t{map_.width} * map_.height > kMaxTiles) {
        error("", fmt::format("the map is {} x {} tiles, more than a level can hold", map_.width,
                              map_.height));
        ok = false;
    }
    if (!ok) return false;

    // The result is ignored on purpose of the load going on: a colour of the wrong kind is
    // reported, but does not cost the map.
    readString(root, "backgroundcolor", map_.backgroundColor, "");
    map_.properties = readProperties(root, "");
    return true;
}

// A faulty tileset is left out and the others are still read. Tiles that needed it then belong to
// no tileset or fall to the one before it.
void TiledMapReader::readTilesets(const json& root) {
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
        // Messages use the place in the list until the name is known, then the name.
        if (!ts.name.empty()) where = fmt::format("tileset \"{}\"", ts.name);
        int firstGid = 0;
        if (!readInt(t, "firstgid", firstGid, where, true)) continue;
        if (firstGid <= 0) {
            error(where, fmt::format("\"firstgid\" is {}, expected a positive number", firstGid));
            continue;
        }
        ts.firstGid = static_cast<std::uint32_t>(firstGid);
        bool ok = readString(t, "source", ts.source, where);
        // The read stands to the left of `&& ok` so that it runs even after an earlier failure;
        // the other way round, only the first fault of a tileset would be reported.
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
    // A stable sort keeps tilesets with the same firstGid in file order, and tilesetFor then takes
    // the first of them.
    std::stable_sort(map_.tilesets.begin(), map_.tilesets.end(),
                     [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });
}

// Walks the layers depth first and calls itself for groups, passing down the combined offset,
// visibility and opacity. A faulty layer is skipped together with all it holds.
void TiledMapReader::readLayers(const json& list, const GroupState& group,
                                const std::string& outer) {
    if (!list.is_array()) {
        error(outer, fmt::format("\"layers\" is {}, expected an array", kindOf(list)));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& l = list[i];
        // Counted before any check, so skipped layers and groups use up a number too. The count
        // runs on through nested groups, which gives one drawing order for the whole map.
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

        // Offsets add up, opacities multiply, and a hidden group hides what is inside. A group at
        // offset 32 with opacity 0.5 around a layer at offset 16 with opacity 0.5 gives 48 and
        // 0.25.
        GroupState inner{group.offsetX + offsetX, group.offsetY + offsetY, group.visible && visible,
                         group.opacity * opacity};
        if (type == "tilelayer") {
            readTileLayer(l, inner, where, id, name, inner.visible, inner.opacity);
        } else if (type == "objectgroup") {
            readObjectLayer(l, inner, where, id, name, inner.visible);
        } else if (type == "group") {
            auto sub = l.find("layers");
            // A group without a list is simply empty, not a fault.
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

void TiledMapReader::readObjectLayer(const json& l, const GroupState& group,
                                     const std::string& where, int id, std::string name,
                                     bool visible) {
    TiledObjectLayer layer;
    layer.id = id;
    layer.name = std::move(name);
    // readLayers has already counted this layer, so its own number is one less than the counter.
    layer.order = order_ - 1;
    layer.visible = visible;
    layer.properties = readProperties(l, where);
    auto list = l.find("objects");
    if (list != l.end()) {
        if (!list->is_array()) {
            error(where, fmt::format("\"objects\" is {}, expected an array", kindOf(*list)));
        } else {
            // An object that cannot be used is dropped alone; readObject has already recorded why.
            for (std::size_t i = 0; i < list->size(); ++i)
                if (auto o = readObject((*list)[i], i, where, layer.name, group))
                    layer.objects.push_back(std::move(*o));
        }
    }
    // Added even when it holds no objects or its list is faulty, so that its name and properties
    // can still be found.
    map_.objectLayers.push_back(std::move(layer));
}

// Gives the object in world units, or nothing after recording a fault that makes it unusable. The
// position is the centre for rectangles, ellipses, texts and tiles, and the origin for points,
// polygons and polylines. The id is registered last, so an object rejected on the way does not
// count as a target for references.
std::optional<TiledObject> TiledMapReader::readObject(const json& o, std::size_t index,
                                                      const std::string& layerWhere,
                                                      const std::string& layerName,
                                                      const GroupState& at) {
    if (!o.is_object()) {
        error(layerWhere,
              fmt::format("object #{} is {}, expected an object", index + 1, kindOf(o)));
        return std::nullopt;
    }
    TiledObject obj;
    obj.layer = layerName;
    // Messages name the object by its place in the list until its id is known, and by the id from
    // then on.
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
    // When both are given, "type" wins.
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
    // The order of the tests settles which shape wins when several keys are present: a tile goes
    // before a point, then ellipse, polygon or polyline, and text. An object with none of them
    // keeps the default shape.
    if (gidIt != o.end()) {
        if (!gidIt->is_number_unsigned() ||
            gidIt->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            error(where, fmt::format("\"gid\" is {}, expected a tile id", kindOf(*gidIt)));
            return std::nullopt;
        }
        const auto raw = gidIt->get<std::uint32_t>();
        obj.shape = TiledShape::Tile;
        // Tiled stores the flips in the top bits of the gid, which is why the full unsigned 32-bit
        // range is accepted above. A raw value of 2147483653 is the horizontal flip bit plus tile
        // 5.
        obj.gid = raw & kGidMask;
        obj.flip = flipBits(raw);
        // Only reported; the object itself stays in the map.
        if (obj.gid != 0 && !map_.tilesetFor(obj.gid))
            error(where, fmt::format("tile {} belongs to no tileset", obj.gid));
    } else if (point) {
        obj.shape = TiledShape::Point;
        // A point has no extent, whatever size the file gives.
        w = h = 0;
    } else if (ellipse) {
        obj.shape = TiledShape::Ellipse;
    } else if (polygon != o.end() || polyline != o.end()) {
        // If both lists are present, the polygon is used.
        const bool closed = polygon != o.end();
        const json& pts = closed ? *polygon : *polyline;
        obj.shape = closed ? TiledShape::Polygon : TiledShape::Polyline;
        const char* key = closed ? "polygon" : "polyline";
        if (!pts.is_array()) {
            error(where, fmt::format("\"{}\" is {}, expected an array", key, kindOf(pts)));
            return std::nullopt;
        }
        // One bad point rejects the whole object, since leaving out a corner would give a
        // different shape.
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
    // Turns an offset from the object's origin, adds the origin and the group's offset, all in
    // pixels, and converts the sum to world units. For a 32 x 16 rectangle turned by 90 degrees,
    // the centre offset (16, 8) becomes (-8, 16): left of the origin and below it.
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
            // The origin of a tile object is its bottom-left corner, so the centre lies upward,
            // which is negative y in pixels.
            obj.position = place(w / 2, -h / 2);
            break;
        case TiledShape::Point:
        case TiledShape::Polygon:
        case TiledShape::Polyline:
            obj.position = place(0, 0);
            break;
    }
    // Points are stored as world positions with the rotation already in them; turning them by
    // obj.rotation again would rotate them twice.
    for (const auto& [px, py] : local) obj.points.push_back(place(px, py));
    // The size in tiles before rotation, not the extent of the turned object.
    obj.size = {w / map_.tileWidth, h / map_.tileHeight};
    // Counter-clockwise with y up, kept within (-180, 180].
    double ccw = std::fmod(-rotation, 360.0);
    // fmod keeps the sign, so the value starts between -360 and 360. A clockwise 270 gives -270
    // and then 90; 180 gives -180 and then 180.
    if (ccw <= -180.0) ccw += 360.0;
    if (ccw > 180.0) ccw -= 360.0;
    // Replaces a negative zero, which an unrotated object would otherwise get from the sign
    // change.
    obj.rotation = ccw == 0.0 ? 0.0 : ccw;

    obj.properties = readProperties(o, where);

    // The text is kept with the id so that a later duplicate can name the first holder. The first
    // object keeps the id and the later one is dropped.
    auto [seen, fresh] = objectIds_.emplace(obj.id, where);
    if (!fresh) {
        error(where, fmt::format("id {} is already used by {}", obj.id, seen->second));
        return std::nullopt;
    }
    return obj;
}

// Has to wait until all layers are read, because a property may refer to an object in a later
// layer. A dangling reference is reported and the property is left as it is.
void TiledMapReader::checkObjectReferences() {
    for (const auto& r : references_)
        if (!objectIds_.contains(r.id))
            error(r.where, fmt::format("property \"{}\" refers to object {}, which the map does "
                                       "not have",
                                       r.property, r.id));
}

}  // namespace tiled

// Does not throw on malformed JSON: parse errors and exceptions from the reader become messages,
// and the result then has no map.
TiledLoadResult parseTiledMap(std::string_view jsonText, const std::string& displayName) {
    TiledLoadResult result;
    json root;
    try {
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        result.errors.push_back(fmt::format("{}: not valid JSON: {}", displayName, e.what()));
        return result;
    }

    // Filled as a local and moved into the result only at the end, so an early return never hands
    // out a half-read map. The reader writes its messages straight into the result, so those
    // survive such a return.
    TiledMap map;
    map.file = displayName;
    try {
        tiled::TiledMapReader reader(displayName, map, result.errors);
        if (!reader.readHeader(root)) return result;
        reader.readTilesets(root);
        auto layers = root.find("layers");
        if (layers == root.end())
            result.errors.push_back(fmt::format("{}: \"layers\" is missing", displayName));
        else
            reader.readLayers(*layers, tiled::GroupState{}, "");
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

// Messages carry only the file name; the full path appears just when the file cannot be opened.
TiledLoadResult loadTiledMap(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::optional<std::string> text = readTextFile(path);
    if (!text) {
        TiledLoadResult result;
        result.errors.push_back(fmt::format("{}: cannot open {}", name, path.string()));
        return result;
    }
    return parseTiledMap(*text, name);
}

}  // namespace eb
