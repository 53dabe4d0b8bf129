/*
 * Tests the loading of Tiled maps and the merging of solid tiles into boxes. Maps come from two
 * places: a fixture on disk read through loadSmall, and a small JSON map that a test alters in
 * memory and hands to parse. A load gives back an optional map together with a list of messages,
 * so the tests check both what was kept and what was reported. The merge tests draw their grids as
 * rows of characters or compute them, then compare rectangles or count how often each cell is
 * covered.
 */
#include "content/TiledMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "content/TileMerge.h"

namespace eb {
namespace {

using nlohmann::json;

// EB_TEST_DIR has to be defined by the build as a string. The trailing slash lets a bare file name
// be appended.
const std::string kMaps = std::string(EB_TEST_DIR) + "/content/maps/";

TiledMap loadSmall() {
    // A failed load records a failure but does not stop the test: the caller goes on with an empty
    // map, which is why several tests assert on sizes and pointers before using them. The message
    // checks for an empty list first, because front() on an empty vector is undefined.
    TiledLoadResult r = loadTiledMap(kMaps + "small.tmj");
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    return r.map.value_or(TiledMap{});
}

// Failures are reported at these lines and not at the caller's, so the text in what has to say
// which value was wrong.
void expectNear(TiledVec2 actual, TiledVec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// Boxes compared as sets: the order they come out in does not matter to physics.
std::vector<std::tuple<double, double, double, double, std::string>> boxSet(
    const std::vector<TiledBox>& boxes) {
    // Tuples sort by centre x first, then centre y, size and tag, so expected lists must be
    // written in that order too. The doubles are compared exactly, which works because the
    // expected values are whole or half units and have no rounding error.
    std::vector<std::tuple<double, double, double, double, std::string>> out;
    for (const auto& b : boxes) out.emplace_back(b.centre.x, b.centre.y, b.size.x, b.size.y, b.tag);
    std::sort(out.begin(), out.end());
    return out;
}

// ---- the fixture map, as Tiled 1.8 saves it ----

TEST(TiledMap, ReadsFixtureLayersTilesetsAndRoute) {
    TiledMap map = loadSmall();
    EXPECT_EQ(map.file, "small.tmj");
    EXPECT_EQ(map.width, 8);
    EXPECT_EQ(map.height, 5);
    EXPECT_EQ(map.tileWidth, 16);
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].name, "terrain");
    EXPECT_EQ(map.tilesets[0].image, "terrain.png");
    EXPECT_EQ(map.tilesets[0].firstGid, 1u);

    ASSERT_EQ(map.tileLayers.size(), 3u);
    ASSERT_EQ(map.objectLayers.size(), 2u);
    // Drawing order runs through groups and across both kinds of layer.
    EXPECT_EQ(map.tileLayer("Ground")->order, 0);
    EXPECT_EQ(map.tileLayer("Platforms")->order, 2);
    EXPECT_EQ(map.objectLayer("Objects")->order, 4);

    // The route is found although its layer is hidden: visibility is carried along as data and
    // does not keep a layer from being loaded.
    const TiledObjectLayer* route = map.route();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->isRoute());
    EXPECT_FALSE(route->visible);
    ASSERT_EQ(route->objects.size(), 1u);
    EXPECT_EQ(route->objects[0].shape, TiledShape::Polyline);
    // Ids are looked up across the object layers, and an object carries the name of the layer it
    // came from.
    EXPECT_EQ(map.object(5)->layer, "route");
    EXPECT_EQ(map.objectLayer("Objects")->properties.getString("music"), "forest");
}

// Pixels run down from the top-left corner, world units run up from the bottom. For (24, 56) that
// gives x = 24 / 16 = 1.5 and y = 5 - 56 / 16 = 1.5. Positions of rectangles and tile objects are
// centres, whatever corner the file stores.
TEST(TiledMap, ConvertsObjectPositionsToWorldUnits) {
    TiledMap map = loadSmall();
    // World y = 5 tiles - pixel y / 16.
    expectNear(map.toWorld(24, 56), {1.5, 1.5}, "toWorld");

    const TiledObject* start = map.object(1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->shape, TiledShape::Point);
    EXPECT_EQ(start->type, "PlayerStart");
    expectNear(start->position, {1.5, 1.5}, "point");
    expectNear(start->size, {0, 0}, "point size");

    const TiledObject* key = map.object(2);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->layer, "Objects");
    // Top-left (96, 8), 16 x 24 pixels: centre (104, 20) pixels.
    expectNear(key->position, {6.5, 3.75}, "rectangle centre");
    // A size is divided by the tile size but not turned over as a position is: 16 / 16 = 1.0 and
    // 24 / 16 = 1.5.
    expectNear(key->size, {1.0, 1.5}, "rectangle size");

    // A tile object hangs from its bottom-left corner: (64, 80) is the bottom of the map.
    const TiledObject* crate = map.object(4);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->shape, TiledShape::Tile);
    EXPECT_EQ(crate->gid, 3u);
    EXPECT_FALSE(crate->visible);
    // The corner (64, 80) is (4, 0) in world units. The centre lies half a tile to the right and
    // half a tile up, at (4.5, 0.5).
    expectNear(crate->position, {4.5, 0.5}, "tile object");

    // Tiled stores polyline points relative to their object. The loaded points are expected as
    // finished world positions, in path order.
    const auto& path = map.object(5)->points;
    ASSERT_EQ(path.size(), 3u);
    expectNear(path[0], {0.5, 1.5}, "route 0");
    expectNear(path[1], {4.5, 1.5}, "route 1");
    expectNear(path[2], {4.5, 3.5}, "route 2");

    const auto keys = map.objectsOfType("KeyObject");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0]->id, 2);
}

TEST(TiledMap, KeepsTileIdsAndFlipsAndMergesEachSolidLayerWithItsTag) {
    TiledMap map = loadSmall();
    const TiledTileLayer* deco = map.tileLayer("Deco");
    ASSERT_NE(deco, nullptr);
    // Boxes are expected for solid layers only, so a decorative layer keeps its tiles but gives
    // physics nothing.
    EXPECT_FALSE(deco->solid);
    EXPECT_TRUE(deco->boxes.empty());
    EXPECT_EQ(deco->gid(7, 0), 4u);  // written as 2147483652: flipped horizontally
    // The top bit of a stored tile id marks a horizontal flip: 2147483652 - 2147483648 = 4. gid()
    // gives the id without the flag and flip() gives the flag alone, so code that looks up a
    // tileset needs no masking.
    EXPECT_EQ(deco->flip(7, 0), kFlipHorizontal);
    EXPECT_EQ(deco->gid(6, 0), 0u);
    // The map is 8 columns wide, so column 8 is the first one outside. It reads as 0, the same as
    // an empty cell.
    EXPECT_EQ(deco->gid(8, 0), 0u);  // outside
    EXPECT_DOUBLE_EQ(deco->opacity, 0.5);

    const TiledTileLayer* ground = map.tileLayer("Ground");
    // Boxes hold a centre and a size, so the wall {0.5, 3.5, 1, 3} spans x 0 to 1 and y 2 to 5.
    // The foot spans x 0 to 4 and y 0 to 2, and the right block x 5 to 8 and y 0 to 3. None of
    // them overlap.
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->gid(5, 4), 2u);
    using B = std::tuple<double, double, double, double, std::string>;
    // The wall over the L's foot, the foot, and the block on the right.
    EXPECT_EQ(boxSet(ground->boxes), (std::vector<B>{{0.5, 3.5, 1, 3, "Ground"},
                                                     {2.0, 1.0, 4, 2, "Ground"},
                                                     {6.5, 1.5, 3, 3, "Ground"}}));

    // Inside a group raised by one tile (offsety -16): row 2 lands one unit higher.
    const TiledTileLayer* platforms = map.tileLayer("Platforms");
    ASSERT_NE(platforms, nullptr);
    // Without the offset the centre of row 2 would be at 5 - 2 - 0.5 = 2.5, and the group raises
    // it to 3.5. The sign turns over with the axis: -16 pixels become +1 unit. The tag SGround
    // also shows that a box's tag can differ from the name of its layer.
    expectNear(platforms->offset, {0, 1}, "group offset");
    EXPECT_EQ(boxSet(platforms->boxes), (std::vector<B>{{3.0, 3.5, 2, 1, "SGround"}}));

    // Three boxes from Ground and one from Platforms. Deco is not solid and adds none.
    EXPECT_EQ(map.solidBoxes().size(), 4u);
}

TEST(TiledMap, TypedPropertiesAcceptWholeFloatsWrittenAsInts) {
    TiledMap map = loadSmall();
    const TiledProperties& p = map.object(2)->properties;
    // Tiled 1.8 writes the float 5.0 as 5.
    EXPECT_EQ(p.find("speed")->type, TiledPropertyType::Float);
    // Numbers convert both ways: a float property with a whole value can be read as an int, and an
    // int property as a float. The declared type still stays Float, as checked above.
    EXPECT_EQ(p.getFloat("speed"), 5.0);
    EXPECT_EQ(p.getInt("speed"), 5);
    EXPECT_EQ(p.getFloat("count"), 3.0);
    EXPECT_EQ(p.getInt("count"), 3);
    EXPECT_EQ(p.getBool("enabled"), true);
    EXPECT_EQ(p.getString("label"), "gold");
    EXPECT_EQ(p.getString("sound"), "sounds/key.json");
    EXPECT_EQ(p.getString("tint"), "#ff102030");
    // An object reference is read as the id of its target, here object 1, the player start. A
    // plain int is not accepted in its place, as the check on "count" below shows.
    EXPECT_EQ(p.getObject("target"), 1);
    // A getter of the wrong kind, or for a name that is not there, gives nothing.
    EXPECT_FALSE(p.getBool("count"));
    EXPECT_FALSE(p.getString("count"));
    EXPECT_FALSE(p.getInt("label"));
    EXPECT_FALSE(p.getObject("count"));
    EXPECT_FALSE(p.getFloat("missing"));

    // The JSON form is a flat object of names and values. The declared types are dropped, so the
    // reference to object 1 becomes the plain number 1.
    const json fields = p.toJson();
    EXPECT_EQ(fields["count"], 3);
    EXPECT_EQ(fields["speed"], 5.0);
    EXPECT_EQ(fields["enabled"], true);
    EXPECT_EQ(fields["target"], 1);
    EXPECT_EQ(fields["tint"], "#ff102030");
}

// ---- small maps written in the tests ----

// A 3 x 2 map: tiles 16 x 16, one tileset of four tiles, a layer "Ground" and a layer
// "Objects" with object 12 "Key" holding an int property.
json baseMap() {
    // Each call parses a fresh copy, so a test may damage its map freely. The tile data runs row
    // by row from the top: 1 1 0 over 0 1 1. Other helpers rely on the order of the layers, with
    // Ground at index 0 and Objects at index 1.
    return json::parse(R"({
      "type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false,
      "width": 3, "height": 2, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "name": "terrain", "image": "terrain.png", "tilecount": 4,
                    "columns": 4, "tilewidth": 16, "tileheight": 16}],
      "layers": [
        {"id": 1, "name": "Ground", "type": "tilelayer", "width": 3, "height": 2,
         "x": 0, "y": 0, "data": [1, 1, 0, 0, 1, 1], "visible": true, "opacity": 1},
        {"id": 2, "name": "Objects", "type": "objectgroup", "objects": [
          {"id": 12, "name": "Key", "type": "KeyObject", "x": 16, "y": 16, "width": 16,
           "height": 16, "rotation": 0, "visible": true,
           "properties": [{"name": "count", "type": "int", "value": 3}]}]}]
    })");
}

// Gives a reference into m, so writing through it changes the map. Do not hold it while objects
// are added, since a growing array may move its elements.
json& keyObject(json& m) {
    return m["layers"][1]["objects"][0];
}

// The map goes through text, so the tests exercise the same parsing as a file's contents would.
// The name is just the label that messages begin with; several tests compare against it.
TiledLoadResult parse(const json& m) {
    return parseTiledMap(m.dump(), "level03.tmj");
}

// Seen with y up, a clockwise quarter turn takes an offset (x, y) to (y, -x). The centre offset
// (1, -0.5) becomes (-0.5, -1), and added to the corner (0, 2) this gives (-0.5, 1.0). Angles
// change sign and are brought into the range above -180 up to 180, so 270 becomes 90 while 180
// stays 180.
TEST(TiledMap, RotatedRectanglesTurnAboutTheirTopLeftCorner) {
    struct Case {
        double tiledDegrees;  // clockwise, y down
        TiledVec2 centre;     // world
        double worldDegrees;  // counter-clockwise, y up
    };
    // A 32 x 16 pixel rectangle with its top-left corner at the map's top-left (0, 2) in world
    // units. Turning clockwise on screen swings its centre (1, -0.5) from the corner around.
    const Case cases[] = {
        {0, {1.0, 1.5}, 0},      {90, {-0.5, 1.0}, -90},
        {180, {-1.0, 2.5}, 180}, {-90, {0.5, 3.0}, 90},
        {270, {0.5, 3.0}, 90},   {45, {0.3535533905932738, 0.9393398282201787}, -45},
    };
    for (const Case& c : cases) {
        json m = baseMap();
        json& key = keyObject(m);
        key["x"] = 0;
        key["y"] = 0;
        // The height keeps its 16 pixels from the base map, which gives the 32 x 16 rectangle.
        key["width"] = 32;
        key["rotation"] = c.tiledDegrees;
        TiledLoadResult r = parse(m);
        ASSERT_TRUE(r.ok()) << r.errors.front();
        const TiledObject& o = r.map->objectLayers[0].objects[0];
        const std::string what = "rotation " + std::to_string(c.tiledDegrees);
        expectNear(o.position, c.centre, what);
        EXPECT_NEAR(o.rotation, c.worldDegrees, 1e-9) << what;
        // The size is measured along the rectangle's own sides, so it stays 2 x 1 even after a
        // quarter turn. The rotation has to be applied separately.
        expectNear(o.size, {2.0, 1.0}, what);
    }
}

TEST(TiledMap, AcceptsClassKeyBase64DataAndExternalTilesets) {
    json m = baseMap();
    // The old key is removed first, so the type can come from nowhere but "class".
    keyObject(m).erase("type");
    keyObject(m)["class"] = "KeyObject";
    json& ground = m["layers"][0];
    // As Tiled saves base64 without compression: 1, 0, 2, 1 flipped horizontally, 0, 3.
    ground["encoding"] = "base64";
    ground["compression"] = "";
    // Six tiles of four bytes make 24 bytes, which base64 writes as 32 characters with no padding.
    ground["data"] = "AQAAAAAAAAACAAAAAQAAgAAAAAADAAAA";
    // An external tileset gives only its first id and a file name, so its number of tiles is not
    // known from the map.
    m["tilesets"].push_back({{"firstgid", 5}, {"source", "props.tsx"}});

    TiledLoadResult r = parse(m);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    EXPECT_EQ(r.map->objectLayers[0].objects[0].type, "KeyObject");
    const TiledTileLayer& layer = r.map->tileLayers[0];
    EXPECT_EQ(layer.gids, (std::vector<std::uint32_t>{1, 0, 2, 1, 0, 3}));
    // Column 0 of row 1 is entry 1 * 3 + 0 = 3, the flipped tile. The list of ids above shows that
    // entry as a plain 1.
    EXPECT_EQ(layer.flip(0, 1), kFlipHorizontal);
    ASSERT_EQ(r.map->tilesets.size(), 2u);
    EXPECT_TRUE(r.map->tilesets[1].external());
    EXPECT_EQ(r.map->tilesets[1].source, "props.tsx");
    // The first tileset has four tiles starting at 1 and so covers ids 1 to 4. Id 5 and up fall to
    // the second. The addresses are compared because the lookup points into the map's own list and
    // makes no copy.
    EXPECT_EQ(r.map->tilesetFor(7), &r.map->tilesets[1]);
    EXPECT_EQ(r.map->tilesetFor(4), &r.map->tilesets[0]);
}

TEST(TiledMap, ReportsEveryFaultyObjectAndKeepsTheRest) {
    json m = baseMap();
    // A copy, not a reference, so the changes below leave object 12 as it was.
    json second = keyObject(m);
    second["id"] = 13;
    second["name"] = "Door";
    // The number 1 does not pass for true: a bool property needs a JSON bool.
    second["properties"][0] = {{"name", "open"}, {"type", "bool"}, {"value", 1}};
    json third = keyObject(m);
    third["id"] = 14;
    third["name"] = "Gate";
    third.erase("properties");
    keyObject(m)["properties"][0]["value"] = "three";
    m["layers"][1]["objects"].push_back(second);
    m["layers"][1]["objects"].push_back(third);

    TiledLoadResult r = parse(m);
    ASSERT_TRUE(r.map.has_value());
    // One message for each faulty object and none for the sound third one, which proves that
    // loading went on past both faults.
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0],
              "level03.tmj: layer \"Objects\", object 12 \"Key\": property \"count\" is a string, "
              "expected int");
    EXPECT_EQ(r.errors[1],
              "level03.tmj: layer \"Objects\", object 13 \"Door\": property \"open\" is an int, "
              "expected bool");
    // The objects stay, without the faulty properties.
    ASSERT_EQ(r.map->objectLayers[0].objects.size(), 3u);
    EXPECT_FALSE(r.map->object(12)->properties.has("count"));
    EXPECT_EQ(r.map->object(14)->name, "Gate");
}

// Each case damages a fresh base map in one way. Faults in the header, such as the size,
// orientation or type, lose the whole map. Faults in a layer, an object or a property, and even a
// missing layer list, leave a map that can still be used. In both kinds ok() is false.
TEST(TiledMap, BrokenMapsGiveClearMessagesAndNeverThrow) {
    struct Case {
        const char* label;
        std::function<void(json&)> breakIt;
        // Needs to appear in only one of the messages, anywhere after the file name.
        const char* fragment;
        bool mapKept;  // the map as a whole is still usable
    };
    // The json& return type is essential: a deduced type would return a copy, and the case would
    // then damage nothing.
    auto ground = [](json& m) -> json& { return m["layers"][0]; };
    auto prop = [](json& m) -> json& { return keyObject(m)["properties"][0]; };
    // Messages count data entries and objects from one, but columns and rows from zero. Index 1 of
    // the data is therefore "entry 2" in one case and "column 1, row 0" in another.
    const std::vector<Case> cases = {
        {"top level is an array", [](json& m) { m = json::array(); },
         "the map is an array, expected a JSON object", false},
        {"no width", [](json& m) { m.erase("width"); }, "\"width\" is missing", false},
        {"height as text", [](json& m) { m["height"] = "2"; },
         "\"height\" is a string, expected an int", false},
        {"zero tile width", [](json& m) { m["tilewidth"] = 0; },
         "\"tilewidth\" is 0, expected a positive number", false},
        {"huge",
         [](json& m) {
             // Each number is a valid int by itself, but their product, 10,000,000,000 cells, does
             // not fit in 32 bits. The size has to be refused before anything is multiplied as int
             // or allocated.
             m["width"] = 100000;
             m["height"] = 100000;
         },
         "more than a level can hold", false},
        {"infinite", [](json& m) { m["infinite"] = true; }, "infinite maps are not supported",
         false},
        {"isometric", [](json& m) { m["orientation"] = "isometric"; },
         "orientation \"isometric\" is not supported", false},
        {"a tileset file", [](json& m) { m["type"] = "tileset"; }, "not a map", false},
        {"short data",
         [&](json& m) {
             ground(m)["data"] = {1, 1, 0, 0, 1};
         },
         "layer \"Ground\": tile data holds 5 tiles, expected 6 (3 x 2)", true},
        {"text in data", [&](json& m) { ground(m)["data"][1] = "1"; },
         "layer \"Ground\": tile data entry 2 is a string, expected a tile id", true},
        {"negative tile", [&](json& m) { ground(m)["data"][0] = -1; },
         "tile data entry 1 is -1, expected a tile id", true},
        {"compressed",
         [&](json& m) {
             ground(m)["encoding"] = "base64";
             ground(m)["compression"] = "zlib";
             ground(m)["data"] = "eJxjZGBgYAQAAAYAAQ==";
         },
         "layer \"Ground\": tile data is compressed (\"zlib\")", true},
        {"bad base64",
         [&](json& m) {
             ground(m)["encoding"] = "base64";
             // The length, four characters, is right for base64. It is the characters that do not
             // belong to its alphabet.
             ground(m)["data"] = "!!!!";
         },
         "tile data is not valid base64", true},
        {"infinite chunks", [&](json& m) { ground(m)["chunks"] = json::array(); },
         "holds chunks of an infinite map", true},
        {"tile of no tileset", [&](json& m) { ground(m)["data"][1] = 9; },
         "layer \"Ground\": tile 9 at column 1, row 0 belongs to no tileset", true},
        {"tag not a string",
         [&](json& m) {
             // The outermost braces make an array holding one property object. With one pair fewer
             // the JSON library would build the object itself, which is the fault that the case
             // "properties as a map" provokes on purpose.
             ground(m)["properties"] = {{{"name", "tag"}, {"type", "int"}, {"value", 1}}};
         },
         "layer \"Ground\": property \"tag\" is an int, expected string", true},
        {"solid not a bool",
         [&](json& m) {
             ground(m)["properties"] = {{{"name", "solid"}, {"type", "string"}, {"value", "no"}}};
         },
         "layer \"Ground\": property \"solid\" is a string, expected bool", true},
        {"unknown layer type", [&](json& m) { ground(m)["type"] = "hexlayer"; },
         "layer \"Ground\": has unknown type \"hexlayer\"", true},
        {"no layers", [](json& m) { m.erase("layers"); }, "\"layers\" is missing", true},
        {"unknown property type", [&](json& m) { prop(m)["type"] = "vector"; },
         "object 12 \"Key\": property \"count\" has unknown type \"vector\"", true},
        {"property without value", [&](json& m) { prop(m).erase("value"); },
         "property \"count\" has no value", true},
        {"float as text",
         [&](json& m) {
             // The text looks like a number, but it is the kind of the JSON value that decides,
             // not what it could be converted to.
             prop(m) = {{"name", "s"}, {"type", "float"}, {"value", "5"}};
         },
         "property \"s\" is a string, expected float", true},
        {"int with fraction", [&](json& m) { prop(m)["value"] = 2.5; },
         "property \"count\" is a float, expected int", true},
        {"bad colour",
         [&](json& m) {
             prop(m) = {{"name", "c"}, {"type", "color"}, {"value", "red"}};
         },
         "property \"c\" is \"red\", expected a colour", true},
        {"properties as a map",
         [&](json& m) {
             keyObject(m)["properties"] = {{"count", 3}};
         },
         "object 12 \"Key\": \"properties\" is an object, expected an array", true},
        {"dangling object reference",
         [&](json& m) {
             // The base map has object 12 only, so id 99 has no target.
             prop(m) = {{"name", "target"}, {"type", "object"}, {"value", 99}};
         },
         "property \"target\" refers to object 99, which the map does not have", true},
        {"duplicate id", [&](json& m) { m["layers"][1]["objects"].push_back(keyObject(m)); },
         "object 12 \"Key\": id 12 is already used by layer \"Objects\", object 12 \"Key\"", true},
        {"object without x", [&](json& m) { keyObject(m).erase("x"); },
         "layer \"Objects\", object 12 \"Key\": \"x\" is missing", true},
        {"object without id", [&](json& m) { keyObject(m).erase("id"); },
         "layer \"Objects\", object #1 \"Key\": \"id\" is missing", true},
        {"width as text", [&](json& m) { keyObject(m)["width"] = "16"; },
         "object 12 \"Key\": \"width\" is a string, expected a number", true},
        {"object not an object", [&](json& m) { m["layers"][1]["objects"][0] = 7; },
         "layer \"Objects\": object #1 is an int, expected an object", true},
    };
    for (const Case& c : cases) {
        json m = baseMap();
        c.breakIt(m);
        // Declared outside the macro, because the checks that follow need the result.
        TiledLoadResult r;
        ASSERT_NO_THROW(r = parse(m)) << c.label;
        EXPECT_EQ(r.map.has_value(), c.mapKept) << c.label;
        // Must stop the test on failure, since the last check reads the first message.
        ASSERT_FALSE(r.errors.empty()) << c.label;
        EXPECT_FALSE(r.ok()) << c.label;
        const bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const auto& e) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            return e.rfind("level03.tmj: ", 0) == 0 && e.find(c.fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.label << ": got \"" << r.errors.front() << "\"";
    }
}

TEST(TiledMap, UnreadableInputIsAnErrorNotACrash) {
    TiledLoadResult bad = parseTiledMap("{\"width\": 3,", "level03.tmj");
    EXPECT_FALSE(bad.map);
    // Input that cannot be read at all gives exactly one message and no map, both for JSON cut off
    // in the middle and for a file that does not exist.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].rfind("level03.tmj: not valid JSON", 0), 0u) << bad.errors[0];

    TiledLoadResult missing = loadTiledMap(kMaps + "no_such_level.tmj");
    EXPECT_FALSE(missing.map);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("no_such_level.tmj: cannot open"), std::string::npos);
}

// ---- merging tiles into boxes ----

std::vector<std::uint32_t> grid(const std::vector<std::string>& rows) {
    // Builds the cells row by row from the top, the layout that mergeTiles expects. Any character
    // other than '#' is empty. Rows should have equal length, as nothing here checks it.
    std::vector<std::uint32_t> cells;
    for (const auto& row : rows)
        for (char c : row) cells.push_back(c == '#' ? 1u : 0u);
    return cells;
}

std::vector<TileRect> sorted(std::vector<TileRect> rects) {
    // Rectangles that do not overlap have different top-left corners, so row and column are enough
    // for a unique order. The tests thereby do not depend on the order in which mergeTiles returns
    // them.
    std::sort(rects.begin(), rects.end(), [](const TileRect& a, const TileRect& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    return rects;
}

TEST(TileMerge, MergesShapesIntoFewBoxes) {
    struct Case {
        const char* label;
        std::vector<std::string> rows;
        std::vector<TileRect> expected;  // sorted by row, then column
    };
    // Rectangles read column, row, width, height. The expected lists follow one pattern: each row
    // is split into its widest runs, and a run is extended downwards while the next row has the
    // same run. The L therefore gives a 1 x 2 wall on a 3 x 1 foot, not a 1 x 3 wall beside a 2 x
    // 1 rest.
    const std::vector<Case> cases = {
        {"full block", {"####", "####", "####"}, {{0, 0, 4, 3}}},
        {"empty", {"....", "...."}, {}},
        {"L shape", {"#..", "#..", "###"}, {{0, 0, 1, 2}, {0, 2, 3, 1}}},
        {"hole", {"###", "#.#", "###"}, {{0, 0, 3, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}, {0, 2, 3, 1}}},
        {"hill on a floor",
         {"..##..", ".####.", "######", "######"},
         {{2, 0, 2, 1}, {1, 1, 4, 1}, {0, 2, 6, 2}}},
        {"two pillars", {"#.#", "#.#"}, {{0, 0, 1, 2}, {2, 0, 1, 2}}},
        {"overhang keeps its top whole", {"####", "##..", "##.."}, {{0, 0, 4, 1}, {0, 1, 2, 2}}},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(c.rows.front().size());
        const int h = static_cast<int>(c.rows.size());
        EXPECT_EQ(sorted(mergeTiles(grid(c.rows), w, h)), c.expected) << c.label;
    }
    // A grid that does not match its stated size is refused, not read past its end.
    EXPECT_TRUE(mergeTiles(grid({"##", "##"}), 3, 2).empty());
}

// Every solid cell is covered by exactly one box and no box covers an empty cell.
void expectExactCover(const std::vector<std::uint32_t>& cells, int w, int h,
                      const std::vector<TileRect>& rects) {
    // Counts how many rectangles cover each cell: a 2 reveals an overlap, a 0 on a solid cell a
    // gap. The right and bottom edges are checked before counting, so a rectangle that is too
    // large cannot write past the end of the vector.
    std::vector<int> count(cells.size(), 0);
    for (const TileRect& r : rects) {
        ASSERT_GT(r.width, 0);
        ASSERT_GT(r.height, 0);
        ASSERT_LE(r.column + r.width, w);
        ASSERT_LE(r.row + r.height, h);
        for (int y = r.row; y < r.row + r.height; ++y)
            for (int x = r.column; x < r.column + r.width; ++x) ++count[y * w + x];
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        ASSERT_EQ(count[i], cells[i] != 0 ? 1 : 0) << "cell " << i % w << ", " << i / w;
}

TEST(TileMerge, CoversRandomGridsExactly) {
    // The fixed seed makes each run repeat the same 200 grids, so a failure can be reproduced. The
    // generator's sequence is set by the C++ standard, and taking remainders avoids the library
    // distributions, whose results may differ between platforms.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + static_cast<int>(rng() % 12);
        const int h = 1 + static_cast<int>(rng() % 8);
        std::vector<std::uint32_t> cells(static_cast<std::size_t>(w * h));
        // About a third of the cells are empty. The others get ids 1 to 5, so any id except 0 has
        // to count as solid.
        for (auto& c : cells) c = rng() % 3 == 0 ? 0u : 1u + rng() % 5;
        expectExactCover(cells, w, h, mergeTiles(cells, w, h));
    }
}

TEST(TileMerge, LevelSizedTerrainGivesTensOfBoxes) {
    // 200 x 30: rolling ground with pits, a wall every 40 columns and floating platforms.
    const int w = 200, h = 30;
    std::vector<std::uint32_t> cells(w * h, 0);
    auto set = [&](int x, int y) { cells[y * w + x] = 1; };
    for (int x = 0; x < w; ++x) {
        // Columns 34 to 36 of every 37 stay empty, which makes pits three tiles wide.
        if (x % 37 >= 34) continue;  // a pit
        // The surface moves by one row every 8 columns, from row 24 up to 21 and then back to 24.
        // Smaller rows are higher.
        const int groundTop = 24 - (x / 8) % 4;
        for (int y = groundTop; y < h; ++y) set(x, y);
        if (x % 40 == 20)
            for (int y = 14; y < groundTop; ++y) set(x, y);
    }
    for (int x = 10; x < w; x += 25)
        for (int dx = 0; dx < 6; ++dx) set(x + dx < w ? x + dx : w - 1, 17);
    const auto rects = mergeTiles(cells, w, h);
    expectExactCover(cells, w, h, rects);
    // A ceiling and not an exact count, so the merging may change its choice of rectangles as long
    // as 6000 cells still give few boxes.
    EXPECT_LT(rects.size(), 100u);
}

}  // namespace
}  // namespace eb
