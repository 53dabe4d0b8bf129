#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eb {

// A point or an extent in world units: one tile is one unit, y points up.
struct TiledVec2 {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const TiledVec2&) const = default;
};

// The kinds of custom property Tiled writes.
enum class TiledPropertyType {
    Bool,
    Int,
    Float,
    String,
    Color,   // "#AARRGGBB" or "" (unset), kept as written
    File,    // a path relative to the map, kept as written
    Object,  // the id of another object of the same map, 0 for none
};

// "bool", "int", ... as Tiled names the type.
std::string_view tiledPropertyTypeName(TiledPropertyType type);

// One custom property. The value holds a bool (Bool), an int64 (Int, Object), a double (Float)
// or a string (String, Color, File).
struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    std::variant<bool, std::int64_t, double, std::string> value;
    std::string propertyType;  // the custom enum type Tiled names, if any
};

// The custom properties of a map, layer or object, in the order Tiled wrote them. The getters
// answer only when the stored value fits the asked type: getFloat takes an int as well (Tiled
// writes a whole float as 5), getInt takes a float with a whole value, getString takes strings,
// colours and file paths, getObject takes object references.
class TiledProperties {
public:
    const TiledProperty* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    std::optional<bool> getBool(std::string_view name) const;
    std::optional<std::int64_t> getInt(std::string_view name) const;
    std::optional<double> getFloat(std::string_view name) const;
    std::optional<std::string> getString(std::string_view name) const;
    std::optional<int> getObject(std::string_view name) const;

    // {"name": value, ...} with plain JSON values (object references as their id), the shape
    // the component registry fills fields from.
    nlohmann::json toJson() const;

    const std::vector<TiledProperty>& all() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    void add(TiledProperty p) { items_.push_back(std::move(p)); }

private:
    std::vector<TiledProperty> items_;
};

// Tiled's flags in the top bits of a gid, as kept per cell and per tile object.
inline constexpr std::uint8_t kFlipNone = 0;
inline constexpr std::uint8_t kFlipHorizontal = 1;
inline constexpr std::uint8_t kFlipVertical = 2;
inline constexpr std::uint8_t kFlipDiagonal = 4;
inline constexpr std::uint8_t kFlipHexRotate = 8;

// A tileset as the map names it: embedded (name, image and sizes filled) or an external .tsx
// file (only `source` and `firstGid`; the file itself is not read).
struct TiledTileset {
    std::uint32_t firstGid = 0;
    std::string source;  // external tileset path relative to the map, empty when embedded
    std::string name;
    std::string image;                  // relative to the map
    int tileWidth = 0, tileHeight = 0;  // pixels
    int tileCount = 0;                  // 0 when unknown (external)
    int columns = 0;
    int imageWidth = 0, imageHeight = 0;  // pixels
    int margin = 0, spacing = 0;          // pixels

    bool external() const { return !source.empty(); }
};

// A solid box made of merged tiles, in world units, with the collision tag of its layer.
struct TiledBox {
    TiledVec2 centre;
    TiledVec2 size;
    std::string tag;
};

// A tile layer: the grid of tile ids for drawing and the merged boxes for collision. A layer is
// solid unless its property "solid" is false; its boxes carry the tag of its property "tag"
// ("Ground" when absent). Hiding a layer in Tiled does not change its collision.
struct TiledTileLayer {
    int id = 0;
    std::string name;
    int order = 0;         // position among all layers of the map, drawing order
    int width = 0;         // tiles
    int height = 0;        // tiles
    TiledVec2 offset;      // world units, groups' offsets included
    bool visible = true;   // groups' visibility included
    double opacity = 1.0;  // 0 to 1
    std::string tag;       // collision tag of the boxes
    bool solid = true;
    std::vector<std::uint32_t> gids;  // width * height, row by row from the top, 0 = empty
    std::vector<std::uint8_t> flips;  // the kFlip bits of each cell
    std::vector<TiledBox> boxes;      // empty when not solid
    TiledProperties properties;

    std::uint32_t gid(int column, int row) const;  // 0 outside the layer
    std::uint8_t flip(int column, int row) const;
};

// The shape Tiled gives an object.
enum class TiledShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

// A placed object. `position` is the centre for rectangles, ellipses, texts and tile objects,
// the point itself for points and the origin for polygons and polylines, whose `points` are
// given in world coordinates (rotation applied). `rotation` is in degrees, counter-clockwise.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;   // component or template name, may be empty
    std::string layer;  // name of its object layer
    TiledShape shape = TiledShape::Rectangle;
    TiledVec2 position;     // world units
    TiledVec2 size;         // world units, 0 for points
    double rotation = 0.0;  // degrees, counter-clockwise
    bool visible = true;
    std::uint32_t gid = 0;  // tile objects: the tile, flags stripped
    std::uint8_t flip = kFlipNone;
    std::vector<TiledVec2> points;  // world units
    std::string templateFile;       // a Tiled object template the object is based on
    TiledProperties properties;
};

// The layer whose objects are the bot's route; the game itself ignores it.
inline constexpr std::string_view kRouteLayerName = "route";

// An object layer (groups flattened, their offsets and visibility applied to it).
struct TiledObjectLayer {
    int id = 0;
    std::string name;
    int order = 0;  // position among all layers of the map, drawing order
    bool visible = true;
    std::vector<TiledObject> objects;
    TiledProperties properties;

    bool isRoute() const { return name == kRouteLayerName; }
};

// A level layout read from a Tiled JSON map (orthogonal, finite, CSV or uncompressed base64
// tile data). Everything is already in world units: one tile is one unit, x grows right and y
// grows up from the bottom edge of the map. Tile layers come with their collision boxes merged,
// object layers with every object's typed custom properties.
struct TiledMap {
    std::string file;                   // the name used in messages
    int width = 0;                      // tiles
    int height = 0;                     // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    std::string backgroundColor;        // "#AARRGGBB" or empty
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledTileLayer> tileLayers;
    std::vector<TiledObjectLayer> objectLayers;

    // Pixel coordinates of the map (y down) to world coordinates.
    TiledVec2 toWorld(double pixelX, double pixelY) const;

    const TiledTileLayer* tileLayer(std::string_view name) const;
    const TiledObjectLayer* objectLayer(std::string_view name) const;
    // The route layer, or null when the map has none.
    const TiledObjectLayer* route() const { return objectLayer(kRouteLayerName); }
    // The object with this id in any layer, or null.
    const TiledObject* object(int id) const;
    // Every object of this type outside the route layer, in layer and map order.
    std::vector<const TiledObject*> objectsOfType(std::string_view type) const;
    // The boxes of every solid tile layer.
    std::vector<TiledBox> solidBoxes() const;
    // The tileset that holds a gid (flags stripped), or null.
    const TiledTileset* tilesetFor(std::uint32_t gid) const;
};

// The outcome of a load. `map` is empty only when the map as a whole cannot be read (no JSON,
// no size, not orthogonal, infinite); otherwise it holds everything that could be read and
// `errors` lists the parts left out, each message naming the file, the layer and the object.
struct TiledLoadResult {
    std::optional<TiledMap> map;
    std::vector<std::string> errors;

    bool ok() const { return map.has_value() && errors.empty(); }
};

// Reads a .tmj file; messages name it by its file name.
TiledLoadResult loadTiledMap(const std::filesystem::path& path);
// Reads a map from JSON text; messages name it `displayName`.
TiledLoadResult parseTiledMap(std::string_view jsonText, const std::string& displayName);

}  // namespace eb
