// How a built level is drawn: tile renderers from its tile layers, its background and the
// bounds the camera keeps to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/LevelBuilder.h"
#include "content/ObjectLoader.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "support/TempDir.h"

namespace eb {
namespace {

using nlohmann::json;

// The game's tileset: 1 ground fill, 2 grass top, 3 platform, 4 wall.
constexpr int F = 1, T = 2, P = 3, W = 4;

// Cells run row by row from the top of the map, with 0 for an empty cell, so data needs width *
// height entries. They are unsigned because a cell can carry a flip flag in its highest bit.
json tileLayer(const std::string& name, int width, int height, std::vector<unsigned> data,
               json properties = json::array()) {
    // A test that needs a hidden or faded layer overwrites visible or opacity in the returned
    // object before it goes to parse().
    return {{"data", data}, {"width", width}, {"height", height},        {"id", 1},
            {"name", name}, {"opacity", 1},   {"type", "tilelayer"},     {"visible", true},
            {"x", 0},       {"y", 0},         {"properties", properties}};
}

// A braced list of these becomes the JSON array that tileLayer() and parse() take as properties.
json property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Goes through the real parser: the map is written out as JSON text and read back. Nothing is read
// from disk, so file is only a name, but it counts: the level number in it picks the theme, and
// error messages begin with it.
TiledMap parse(const std::string& file, int width, int height, std::vector<json> layers,
               json properties = json::array()) {
    // The one tileset starts at gid 1 and has 4 tiles, so the gids F, T, P and W (1 to 4) are the
    // tile ids 0 to 3.
    json map = {{"width", width},
                {"height", height},
                {"tilewidth", 32},
                {"tileheight", 32},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"type", "map"},
                {"version", "1.8"},
                {"layers", layers},
                {"properties", properties},
                {"tilesets",
                 {{{"firstgid", 1},
                   {"name", "terrain"},
                   {"image", "tiles.png"},
                   {"tilewidth", 32},
                   {"tileheight", 32},
                   {"tilecount", 4},
                   {"columns", 4},
                   {"imagewidth", 128},
                   {"imageheight", 32},
                   {"margin", 0},
                   {"spacing", 0}}}}};
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // failed parse is recorded, each error is reported, and the caller goes on with an empty map.
    TiledLoadResult r = parseTiledMap(map.dump(), file);
    EXPECT_TRUE(r.map.has_value());
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    return r.map.value_or(TiledMap{});
}

// A sheet of one-pixel frames with these names, under content/sprites.
void writeSheet(const std::filesystem::path& content, const std::string& name,
                const std::vector<std::string>& frames) {
    // Does nothing when the folder is there already, so a test can write several sheets.
    std::filesystem::create_directories(content / "sprites");
    std::ofstream out(content / "sprites" / (name + ".txt"));
    out << "colour R #ff0000\n";
    for (const auto& f : frames) out << "frame " << f << "\nR\n\n";
}

// Builds a map in a real engine and looks at the objects that come out. The content root is kept
// in before when the fixture is constructed, ahead of any change to it, and put back after each
// test. As dir is declared first, engine is destroyed before the folder whose path it was given.
struct LevelLook : ::testing::Test {
    test::TempDir dir;
    Engine engine;
    std::filesystem::path before = contentRoot();
    std::vector<std::string> errors;

    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        setupGameContent(engine);
    }
    // The content root is not part of the fixture, so without this a later test in the same
    // process would look for its content in this test's temporary folder.
    void TearDown() override { setContentRoot(before); }

    // Sheets come from a content folder of the test's own.
    void useOwnContent() {
        // Call this before writeSheet() and build(). Tests that leave it out read the content root
        // that was set before them, which the camera test needs for its real levels.
        std::filesystem::create_directories(dir.path() / "content");
        setContentRoot(dir.path() / "content");
    }
    // Loads a scene whose only content is the built level, runs one frame and returns the level's
    // root. A test may call it repeatedly: errors is replaced by those of the latest build, and
    // each call gives the root to use from then on.
    GameObject& build(const TiledMap& map) {
        // The map is captured by reference, so it must live until the scene has been loaded below.
        engine.scenes().add("T", [this, &map](Scene& s) {
            GameObject& root = s.createObject("Level");
            LevelBuilder b(map);
            b.build(s, root);
            // Copied out because the builder is gone once this function returns.
            errors = b.errors();
        });
        engine.loadSceneNow("T");
        engine.frame(0.02);
        return *engine.scene()->find("Level");
    }
    // Finds a layer's renderer by the layer's name. When there is none the failure is recorded and
    // an empty renderer is returned, so the caller's checks fail instead of following a null
    // pointer.
    static const TileMapRenderer& renderer(GameObject& level, const std::string& layer) {
        GameObject* o = level.findChild(layer);
        EXPECT_NE(o, nullptr) << layer;
        const auto* r = o ? o->getComponent<TileMapRenderer>() : nullptr;
        EXPECT_NE(r, nullptr) << layer;
        static const TileMapRenderer none;
        return r ? *r : none;
    }
};

TEST_F(LevelLook, TileLayerGridShowsTopsFillsEdgesAndPlatformPiecesByNeighbour) {
    useOwnContent();
    // A frame's number is its place in this list, and the renderer's tiles hold those numbers.
    const std::vector<std::string> frames = {
        "wall",      "top",        "top_left",      "top_right",    "fill",
        "fill_left", "fill_right", "platform_left", "platform_mid", "platform_right"};
    writeSheet(dir.path() / "content", "rock", frames);
    // A grass top (2) under other ground is drawn as fill all the same.
    const TiledMap map =
        parse("level03.tmj", 6, 4,
              {tileLayer("Ground", 6, 4, {W, 0, P, P, P, 0,  //
                                          W, 0, 0, 0, 0, 0,  //
                                          W, T, T, 0, T, T,  //
                                          W, F, F, 0, F, T},
                         {property("tileSprite", "string", "rock")})},
              {property("originX", "float", -10.0), property("originY", "float", 5.5)});
    GameObject& level = build(map);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    const TileMapRenderer& r = renderer(level, "Ground");
    EXPECT_EQ(r.sprite, "rock");
    EXPECT_EQ(r.width, 6);
    EXPECT_EQ(r.height, 4);
    EXPECT_TRUE(r.flips.empty());
    // Both values are exact in a float, so they can be compared with ==.
    EXPECT_EQ(r.gameObject().transform().position(), (Vec2{-10, 5.5f})) << "bottom-left corner";
    // Turns a frame name into its number. A misspelt name gives 10, one past the last frame, and
    // so cannot pass for a real one.
    auto at = [&](const char* name) {
        return int(std::find(frames.begin(), frames.end(), name) - frames.begin());
    };
    const int e = TileMapRenderer::kEmpty;
    // Row 2 is W T T 0 T T. The first top has the wall on its left and stays plain, the second
    // borders the gap and becomes top_right, and the next is top_left. The last touches the map's
    // edge, which does not count as a gap, so it is a plain top. Row 3 follows the same rule with
    // fills, and its last cell, a grass top with ground above it, becomes fill.
    const std::vector<int> expected = {
        at("wall"),
        e,
        at("platform_left"),
        at("platform_mid"),
        at("platform_right"),
        e,
        at("wall"),
        e,
        e,
        e,
        e,
        e,
        at("wall"),
        at("top"),
        at("top_right"),
        e,
        at("top_left"),
        at("top"),
        at("wall"),
        at("fill"),
        at("fill_right"),
        e,
        at("fill_left"),
        at("fill"),
    };
    EXPECT_EQ(r.tiles, expected);
}

// None of these frame names is a tile kind, so the frame is the gid less the tileset's first gid:
// gid 3 gives 2.
TEST_F(LevelLook, WithoutKindFramesTheTileIdIsTheFrame) {
    useOwnContent();
    writeSheet(dir.path() / "content", "plain", {"a", "b", "c"});
    struct Case {
        const char* sheet;
        std::vector<int> want;  // for gids 1, 2, 3, 4
    };
    const Case cases[] = {
        {"plain", {0, 1, 2, 0}},    // beyond the sheet's frames: frame 0
        {"missing", {0, 1, 2, 3}},  // unreadable: the ids as they are (drawn as a magenta box)
    };
    for (const Case& c : cases) {
        const TiledMap map = parse("level01.tmj", 4, 1, {tileLayer("Ground", 4, 1, {F, T, P, W})},
                                   {property("tileSprite", "string", c.sheet)});
        GameObject& level = build(map);
        // Holds for the missing sheet too: the builder does not report it as an error.
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(renderer(level, "Ground").tiles, c.want) << c.sheet;
    }
}

// The cases sit on both ends of each theme: levels 1 to 8 are forest, 9 to 16 cave, 17 to 24
// castle, and a name without a level number gets forest. A layer's tileSprite wins over the map's,
// and neither changes the background, which has a property of its own.
TEST_F(LevelLook, SheetAndBackgroundFollowTheLevelThemeUnlessTheMapNamesThem) {
    struct Case {
        const char* file;
        json mapProperties, layerProperties;
        const char* tiles;
        const char* far;  // nullptr: no background
    };
    // An empty property list, not to be confused with the background value "none" in the last
    // case, which turns the background off.
    const json none = json::array();
    const Case cases[] = {
        {"level01.tmj", none, none, "tiles_forest", "bg_forest_far"},
        {"level08.tmj", none, none, "tiles_forest", "bg_forest_far"},
        {"level09.tmj", none, none, "tiles_cave", "bg_cave_far"},
        {"level16.tmj", none, none, "tiles_cave", "bg_cave_far"},
        {"level17.tmj", none, none, "tiles_castle", "bg_castle_far"},
        {"level24.tmj", none, none, "tiles_castle", "bg_castle_far"},
        {"arena.tmj", none, none, "tiles_forest", "bg_forest_far"},
        {"level02.tmj",
         {property("tileSprite", "string", "tiles_cave"),
          property("background", "string", "castle")},
         none,
         "tiles_cave",
         "bg_castle_far"},
        {"level02.tmj",
         {property("tileSprite", "string", "tiles_cave")},
         {property("tileSprite", "string", "tiles_arena")},
         "tiles_arena",
         "bg_forest_far"},
        {"level02.tmj", {property("background", "string", "none")}, none, "tiles_forest", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (" " + c.mapProperties.dump()) + c.layerProperties.dump());
        const TiledMap map = parse(
            c.file, 2, 1, {tileLayer("Ground", 2, 1, {F, F}, c.layerProperties)}, c.mapProperties);
        GameObject& level = build(map);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(renderer(level, "Ground").sprite, c.tiles);
        GameObject* far = level.findChild("Background/Far");
        GameObject* near = level.findChild("Background/Near");
        // With no background the parent object is missing as well, not just its two pictures.
        if (!c.far) {
            EXPECT_EQ(level.findChild("Background"), nullptr);
            continue;
        }
        ASSERT_NE(far, nullptr);
        ASSERT_NE(near, nullptr);
        const auto* farPicture = far->getComponent<ParallaxBackground>();
        const auto* nearPicture = near->getComponent<ParallaxBackground>();
        ASSERT_NE(farPicture, nullptr);
        ASSERT_NE(nearPicture, nullptr);
        EXPECT_EQ(farPicture->sprite, c.far);
        // Swaps the last three letters, so bg_cave_far becomes bg_cave_near.
        EXPECT_EQ(nearPicture->sprite,
                  std::string(c.far).replace(std::string(c.far).size() - 3, 3, "near"));
        EXPECT_GT(farPicture->factor, nearPicture->factor) << "the far picture moves less";
        EXPECT_LT(farPicture->order, nearPicture->order);
    }
}

TEST_F(LevelLook, HiddenFadedFlippedAndNonSolidLayersAreDrawnAsTiledShowsThem) {
    json hidden = tileLayer("Hidden", 2, 1, {F, F});
    hidden["visible"] = false;
    // The highest bit is Tiled's horizontal flip flag; the rest of the number is still gid 1.
    json faded = tileLayer("Faded", 2, 1, {F, 0x80000000u | F});  // the second cell mirrored
    faded["opacity"] = 0.5;
    const TiledMap map =
        parse("level01.tmj", 2, 1,
              {hidden, faded, tileLayer("Deco", 2, 1, {0, F}, {property("solid", "bool", false)})});
    GameObject& level = build(map);
    EXPECT_TRUE(errors.empty());
    // A hidden layer is still built, with its renderer switched off.
    EXPECT_FALSE(renderer(level, "Hidden").enabled());
    EXPECT_TRUE(renderer(level, "Faded").enabled());
    EXPECT_FLOAT_EQ(renderer(level, "Faded").color.a, 0.5f);
    // One entry per cell once any cell is flipped; a layer without flips has an empty list.
    EXPECT_EQ(renderer(level, "Faded").flips, (std::vector<int>{0, kFlipHorizontal}));
    // Faded comes after Hidden in the map, and later layers get a higher order.
    EXPECT_GT(renderer(level, "Faded").order, renderer(level, "Hidden").order);
    EXPECT_EQ(renderer(level, "Deco").tiles[0], TileMapRenderer::kEmpty);
    EXPECT_EQ(level.findChild("Deco_0"), nullptr) << "decoration has no collider";
}

TEST_F(LevelLook, PropertyOfTheWrongTypeIsNamedAndTheLayerStillDrawn) {
    const TiledMap map =
        parse("level01.tmj", 2, 1,
              {tileLayer("Ground", 2, 1, {F, F}, {property("tileSprite", "int", 3)})},
              {property("background", "bool", true)});
    GameObject& level = build(map);
    // ASSERT, because the loop below reads both entries. It accepts the two messages in either
    // order.
    ASSERT_EQ(errors.size(), 2u);
    for (const char* named : {"level01.tmj: layer \"Ground\": property \"tileSprite\"",
                              "level01.tmj: property \"background\""})
        EXPECT_TRUE(errors[0].starts_with(named) || errors[1].starts_with(named))
            << named << "\n"
            << errors[0] << "\n"
            << errors[1];
    // A property of the wrong type counts as not set, so the theme of level 1 applies to both the
    // tiles and the background.
    EXPECT_EQ(renderer(level, "Ground").sprite, "tiles_forest");
    EXPECT_NE(level.findChild("Background/Far"), nullptr);
}

// Runs on real levels, since the room on the left is a property those maps carry.
TEST_F(LevelLook, CameraBoundsSpanTheWholeMapWithItsRoomOnTheLeftAndStopNothing) {
    for (const char* file : {"level01.tmj", "level24.tmj"}) {
        SCOPED_TRACE(file);
        TiledLoadResult r = loadTiledMap(contentRoot() / "levels" / file);
        ASSERT_TRUE(r.map.has_value());
        const TiledMap& map = *r.map;
        GameObject& level = build(map);
        GameObject* bounds = level.findChild(LevelBuilder::kCameraBounds);
        ASSERT_NE(bounds, nullptr);
        const auto* box = bounds->getComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // The box only holds a position and a size for the camera. If it were enabled, it would be
        // a collider as large as the level.
        EXPECT_FALSE(box->enabled());
        EXPECT_FALSE(box->inWorld());
        const double room = map.properties.getFloat("cameraRoomLeft").value_or(0.0);
        EXPECT_GT(room, 0.0);
        EXPECT_EQ(box->size, (Vec2{float(map.width + room), float(map.height)}));
        // The bounds run from -room to the map's width. With width 100 and room 6 that is -6 to
        // 100: 106 wide, with its centre at 47.
        const TiledVec2 centre =
            LevelBuilder::placed(map, {(map.width - room) / 2.0, map.height / 2.0});
        EXPECT_NEAR(bounds->transform().position().x, centre.x, 1e-4);
        EXPECT_NEAR(bounds->transform().position().y, centre.y, 1e-4);
        // Every piece of ground lies inside.
        const Vec2 lo = bounds->transform().position() - box->size / 2;
        const Vec2 hi = bounds->transform().position() + box->size / 2;
        for (const TiledBox& b : map.solidBoxes()) {
            // Only the centre needs converting to scene coordinates; placing the map shifts boxes
            // without resizing them.
            const TiledVec2 c = LevelBuilder::placed(map, b.centre);
            EXPECT_GE(c.x - b.size.x / 2, lo.x - 1e-4);
            EXPECT_LE(c.x + b.size.x / 2, hi.x + 1e-4);
            EXPECT_GE(c.y - b.size.y / 2, lo.y - 1e-4);
            EXPECT_LE(c.y + b.size.y / 2, hi.y + 1e-4);
        }
    }
}

}  // namespace
}  // namespace eb
