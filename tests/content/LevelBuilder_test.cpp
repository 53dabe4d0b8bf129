/*
 * Builds Tiled maps into live scenes and checks the objects, fields, colliders and error messages
 * that result. In most tests smallMap edits and parses a fixture map, build turns it into the
 * children of "Level" in a new scene, and `errors` keeps what the last build reported. Two tests
 * go through scene JSON instead, with the content root moved to a temporary folder for the time of
 * the load. The last one reads the 24 levels of the game and compares them with a table of start
 * positions.
 */
#include "content/LevelBuilder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/ObjectLoader.h"
#include "content/PlayerStart.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "support/TempDir.h"

namespace eb {
namespace {

using nlohmann::json;

// A stand-in for a level component: public fields of every kind a layout fills.
class Patrol : public Component {
public:
    // The defaults differ from the values the maps and the template give, so a field that was not
    // filled shows up in the checks.
    float speed = 1.0f;
    int hits = 0;
    std::string label;
    Color tint{};
    ObjRef target;
    Ref<Patrol> partner;

    // Stays at -1 if the object never woke, and would be 1 if it woke before its fields were
    // filled.
    float speedAtAwake = -1.0f;  // what the fields held when the object woke
    void awake() override { speedAtAwake = speed; }
};

// A file that cannot be opened gives an empty text, on which json::parse then throws.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::filesystem::path kMaps = std::filesystem::path(EB_TEST_DIR) / "content" / "maps";

// The fixture map with one change applied, as Tiled would have saved it.
TiledMap smallMap(const std::function<void(json&)>& change = {}) {
    json j = json::parse(readText(kMaps / "level_small.tmj"));
    if (change) change(j);
    // The changed JSON is written out and parsed again, so a change passes through the same reader
    // as a map file.
    TiledLoadResult r = parseTiledMap(j.dump(), "level_small.tmj");
    EXPECT_TRUE(r.map.has_value());
    // An error from the reader fails the test at once, so the changes used here must be ones that
    // the reader takes and the builder finds.
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    // ASSERT cannot be used in a function that returns a value, so a failed read goes on with an
    // empty map.
    return r.map.value_or(TiledMap{});
}

json& objectWithId(json& map, int id) {
    for (auto& layer : map["layers"]) {
        // Tile layers have no "objects", and asking for it with [] would add an empty entry to the
        // map.
        if (!layer.contains("objects")) continue;
        for (auto& o : layer["objects"])
            if (o["id"] == id) return o;
    }
    throw std::runtime_error("no object " + std::to_string(id));
}

void setProperty(json& object, const std::string& name, const std::string& type, json value) {
    // A property of that name is overwritten in place, so the object never gets two with the same
    // name from here. With no "properties" yet, [] makes a null, the loop does nothing and
    // push_back turns it into an array.
    for (auto& p : object["properties"])
        if (p["name"] == name) {
            p["type"] = type;
            p["value"] = std::move(value);
            return;
        }
    object["properties"].push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

struct LevelBuilderTest : ::testing::Test {
    void SetUp() override {
        engine.services().persistentDataPath = dir.path();
        setupGameContent(engine);
        // The registry outlives the fixture, which is made anew for each test, so the class is
        // added just the first time.
        if (!registry().find("TestPatrol"))
            registry()
                .add<Patrol>("TestPatrol")
                .field("speed", &Patrol::speed)
                .field("hits", &Patrol::hits)
                .field("label", &Patrol::label)
                .field("tint", &Patrol::tint)
                .field("target", &Patrol::target)
                .field("partner", &Patrol::partner);
        // The template uses TestPatrol, so it can be built only after the class is registered.
        ObjectLoader loader("TestCrate");
        engine.templates().add("TestCrate", loader.buildTemplate(json::parse(R"({
            "name": "Crate", "tag": "Item",
            "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                           {"type": "TestPatrol", "speed": 2, "label": "crate"}],
            "children": [{"name": "Lid"}]})")));
        // A fatal failure in SetUp keeps the test body from running on a half-made template.
        ASSERT_TRUE(loader.errors().empty()) << loader.errors().front();
    }

    // Builds `map` under the object "Level" of a fresh scene, then runs one frame unless told.
    GameObject& build(const TiledMap& map, bool runFrame = true) {
        // The function holds a reference to `map`, so it may run only while the caller's map is
        // alive. loadSceneNow runs it before build returns.
        engine.scenes().add("T", [this, &map](Scene& s) {
            GameObject& root = s.createObject("Level");
            LevelBuilder b(map);
            b.build(s, root);
            // The builder ends with this function, so its messages are copied out, replacing those
            // of the build before.
            errors = b.errors();
        });
        engine.loadSceneNow("T");
        if (runFrame) engine.frame(0.02);
        // The reference is good until the next scene is loaded, so a test that builds several maps
        // must take it again each time.
        return *engine.scene()->find("Level");
    }

    std::string allErrors() const {
        std::string out;
        for (const auto& e : errors) out += e + "\n";
        return out;
    }

    // Declared before the engine so that it is destroyed after it.
    test::TempDir dir;
    Engine engine;
    std::vector<std::string> errors;
};

void expectAt(const GameObject& o, Vec2 world) {
    EXPECT_NEAR(o.transform().position().x, world.x, 1e-4) << o.name;
    EXPECT_NEAR(o.transform().position().y, world.y, 1e-4) << o.name;
}

// ---- a whole map ----

TEST_F(LevelBuilderTest, TileLayersBecomeMergedTaggedGroundBoxesPlacedByTheOrigin) {
    GameObject& level = build(smallMap());
    EXPECT_TRUE(errors.empty()) << allErrors();

    // {centre x, centre y, width, height} in map units, and the tag.
    struct Box {
        float x, y, w, h;
        const char* tag;
    };
    // Together the first two boxes form an L: the column covers x 0 to 1 and y 2 to 6, and the
    // floor covers x 0 to 4 and y 0 to 2. The floor has a gap from x 4 to 5, which merging must
    // not bridge.
    const std::array<Box, 5> expected{{{0.5f, 4, 1, 4, "Ground"},
                                       {2, 1, 4, 2, "Ground"},
                                       {7, 3, 2, 2, "Ground"},
                                       {6.5f, 1, 3, 2, "Ground"},
                                       {3, 4.5f, 2, 1, "SGround"}}};
    std::vector<const GameObject*> boxes;
    for (const GameObject* c : level.children())
        if (c->name.starts_with("Ground_") || c->name.starts_with("Platforms_")) boxes.push_back(c);
    // The five places differ, so this count and the search below together show that there are
    // these boxes and no others.
    EXPECT_EQ(boxes.size(), expected.size()) << "the decoration layer is not solid";
    for (const Box& e : expected) {
        // The map's origin lies at (-10, 5.5) in the world, so the first box, centred at (0.5, 4),
        // is expected at (-9.5, 9.5).
        const Vec2 world{-10 + e.x, 5.5f + e.y};
        const GameObject* found = nullptr;
        for (const GameObject* b : boxes)
            if (std::abs(b->transform().position().x - world.x) < 1e-4 &&
                std::abs(b->transform().position().y - world.y) < 1e-4)
                found = b;
        // Has to end the test, as `found` is read on the next lines.
        ASSERT_NE(found, nullptr) << "no box at " << world.x << ", " << world.y;
        EXPECT_EQ(found->tag, e.tag);
        // Both tags share one physics layer, so a ray masked with "Ground" meets platforms as
        // well.
        EXPECT_EQ(found->layer, PhysicsLayers::get().nameToLayer("Ground"));
        const auto* col = found->getComponent<BoxCollider2D>();
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->size, (Vec2{e.w, e.h}));
        EXPECT_FALSE(col->isTrigger);
    }

    // The boxes are in the physics world: straight down from the start marker is the floor.
    GameObject* start = level.findChild("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->getComponent<PlayerStart>(), nullptr);
    expectAt(*start, {-8.5f, 8.5f});
    RaycastHit hit = engine.scene()->physics().raycast(start->transform().position(), {0, -1}, 5,
                                                       PhysicsLayers::get().mask({"Ground"}));
    ASSERT_TRUE(hit);
    // The marker is at (1.5, 3) on the map. The floor below it has its top at y 2 and the column
    // ends at x 1, so the ray falls exactly 1.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3);
    EXPECT_EQ(hit.object->tag, "Ground");
}

TEST_F(LevelBuilderTest, ObjectsGetComponentsTemplatesFieldsAndReferences) {
    TiledMap map = smallMap();
    GameObject& level = build(map);
    EXPECT_TRUE(errors.empty()) << allErrors();

    // A component class by type, filled from the custom properties before it woke.
    GameObject* guard = level.findChild("Guard");
    ASSERT_NE(guard, nullptr);
    expectAt(*guard, {-4.5f, 8.5f});
    auto* p = guard->getComponent<Patrol>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->speed, 4.5f);
    // Equal to the final speed only if the property was set before awake ran.
    EXPECT_EQ(p->speedAtAwake, 4.5f);
    EXPECT_EQ(p->hits, 3);
    EXPECT_EQ(p->label, "left");
    // Tiled's #AARRGGBB
    EXPECT_NEAR(p->tint.a, 1.0f, 1e-6);
    // 0x10 is 16, about 0.063. Read as #RRGGBBAA the same text would give red 1 and alpha 48/255,
    // so these checks tell the two orders apart.
    EXPECT_NEAR(p->tint.r, 0x10 / 255.0f, 1e-6);
    EXPECT_NEAR(p->tint.b, 0x30 / 255.0f, 1e-6);
    EXPECT_EQ(guard->tag, "Spawn");
    EXPECT_EQ(guard->layer, PhysicsLayers::get().nameToLayer("Spawn"));
    auto* trigger = guard->getComponent<BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_EQ(trigger->size, (Vec2{1, 2}));

    // A template copy at the point, renamed, its own fields overridden: "Class.field" and a
    // plain field name.
    GameObject* crate = level.findChild("Crate1");
    ASSERT_NE(crate, nullptr);
    expectAt(*crate, {-3.5f, 10.0f});
    EXPECT_EQ(crate->tag, "Item");
    EXPECT_NE(crate->findChild("Lid"), nullptr);
    auto* cp = crate->getComponent<Patrol>();
    ASSERT_NE(cp, nullptr);
    // The map's 7 wins over the template's 2, while the label, which the map leaves alone, keeps
    // the template's value.
    EXPECT_EQ(cp->speed, 7.0f);
    EXPECT_EQ(cp->hits, 2);
    EXPECT_EQ(cp->label, "crate");
    // Had the copy shared its component with the template, this would read 7.
    EXPECT_EQ(engine.templates().find("TestCrate")->getComponent<Patrol>()->speed, 2.0f)
        << "the template itself is untouched";

    // Object properties, both ways round: a later object and an earlier one's component.
    EXPECT_EQ(p->target.get(), crate);
    // A Ref<Patrol> takes the component of the object named, where an ObjRef takes the object.
    EXPECT_EQ(cp->partner.get(), p);

    // A plain object with only a collider; the route layer is data only.
    GameObject* barrier = level.findChild("Barrier");
    ASSERT_NE(barrier, nullptr);
    ASSERT_NE(barrier->getComponent<BoxCollider2D>(), nullptr);
    EXPECT_FALSE(barrier->getComponent<BoxCollider2D>()->isTrigger);
    // The route's one object is read from the map but gets no game object, which is also why a
    // reference to it fails in the next test.
    EXPECT_EQ(level.findChild("Waypoint"), nullptr);
    ASSERT_NE(map.route(), nullptr);
    EXPECT_EQ(map.route()->objects.size(), 1u);
}

// ---- faults: each one named, the rest of the level built ----

TEST_F(LevelBuilderTest, FaultsAreNamedAndTheRestOfTheLevelIsBuilt) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::vector<std::string> fragments;
    };
    // The place each message must give: file, layer, object id and object name.
    const std::string guard = "level_small.tmj: layer \"Objects\", object 2 \"Guard\"";
    const std::string crate = "level_small.tmj: layer \"Objects\", object 3 \"Crate1\"";
    const std::vector<Case> cases{
        {"unknown type",
         [](json& m) { objectWithId(m, 2)["type"] = "Dragon"; },
         {guard, "unknown type \"Dragon\""}},
        {"unknown field",
         [](json& m) { setProperty(objectWithId(m, 2), "sped", "float", 2.0); },
         {guard, "property \"sped\"", "unknown field \"sped\""}},
        {"wrong value",
         [](json& m) { setProperty(objectWithId(m, 2), "hits", "string", "three"); },
         {guard, "property \"hits\"", "expected a number"}},
        {"no such class on the template",
         [](json& m) { setProperty(objectWithId(m, 3), "Rigidbody2D.mass", "float", 1.0); },
         {crate, "no component Rigidbody2D"}},
        {"object property on a plain field",
         [](json& m) { setProperty(objectWithId(m, 2), "label", "object", 1); },
         {guard, "property \"label\"", "reference field"}},
        {"reference to an object that was not built",
         [](json& m) {
             // The crate's own unknown type is reported too; the case looks for the second error,
             // the one it causes in the guard.
             objectWithId(m, 3)["type"] = "Dragon";  // the guard's target fails in turn
         },
         {guard, "property \"target\"", "object 3 was not built"}},
        {"reference to the route",
         [](json& m) { setProperty(objectWithId(m, 2), "target", "object", 5); },
         {guard, "object 5 was not built"}},
        {"a collider on a point",
         [](json& m) { setProperty(objectWithId(m, 1), "collider", "string", "solid"); },
         {"object 1 \"Start\"", "needs an object with a size"}},
        {"unknown collider kind",
         [](json& m) { setProperty(objectWithId(m, 4), "collider", "string", "sticky"); },
         {"object 4 \"Barrier\"", "\"solid\", \"trigger\""}},
        {"unknown physics layer",
         [](json& m) { setProperty(objectWithId(m, 2), "layer", "string", "Lava"); },
         {guard, "property \"layer\""}},
        {"properties with nothing to fill",
         [](json& m) {
             // Clears what the fixture gave the barrier, so that "speed" is its one property and
             // it has no component to receive it.
             objectWithId(m, 4)["properties"] = json::array();
             setProperty(objectWithId(m, 4), "speed", "float", 3.0);
         },
         {"object 4 \"Barrier\"", "no component to fill"}},
        {"origin that is not a number",
         [](json& m) {
             m["properties"][0] = {{"name", "originX"}, {"type", "string"}, {"value", "far"}};
         },
         {"level_small.tmj: map property \"originX\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiledMap map = smallMap(c.change);
        GameObject& level = build(map);
        ASSERT_FALSE(errors.empty());
        // The fragments are looked for in all messages joined together, so other errors beside the
        // expected one do no harm.
        for (const auto& f : c.fragments)
            EXPECT_NE(allErrors().find(f), std::string::npos) << "no \"" << f << "\" in\n"
                                                              << allErrors();
        // The start is itself the faulty object in the case of the collider on a point: it loses
        // the collider but is still built.
        EXPECT_NE(level.findChild("Start"), nullptr);
        EXPECT_NE(level.findChild("Ground_0"), nullptr);
    }
}

// ---- through a scene file ----

TEST_F(LevelBuilderTest, SceneObjectWithAMapGetsItsObjectsAsChildren) {
    const std::filesystem::path root = dir.path() / "content";
    std::filesystem::create_directories(root / "levels");
    // The copy gets another name, since the scene below gives its maps as paths under the content
    // root.
    std::filesystem::copy_file(kMaps / "level_small.tmj", root / "levels" / "small.tmj");
    // The text stops in the middle of an object, so the file exists but cannot be parsed.
    std::ofstream(root / "levels" / "broken.tmj") << "{ \"width\": 8, ";
    const std::filesystem::path before = contentRoot();
    setContentRoot(root);

    std::vector<std::string> loaderErrors;
    engine.scenes().add("L", [&](Scene& s) {
        ObjectLoader loader("scenes/L.json");
        // Level01 and Level02 use the same map, one hidden and one shown. Pointer names a guard
        // that stands nowhere in this JSON and comes from Level02's map.
        loader.buildScene(s, json::parse(R"({"objects": [
            {"name": "Level01", "map": "levels/small.tmj", "active": false},
            {"name": "Level02", "map": "levels/small.tmj"},
            {"name": "Level03", "map": "levels/broken.tmj"},
            {"name": "Level04", "map": "levels/missing.tmj"},
            {"name": "Pointer", "components": [{"type": "TestPatrol", "target": "Level02/Guard"}]}
        ]})"));
        // Copied out because the loader is gone when the function returns.
        loaderErrors = loader.errors();
    });
    engine.loadSceneNow("L");
    engine.frame(0.02);
    // Put back before the first ASSERT, so a failed check cannot leave later tests with the
    // temporary root.
    setContentRoot(before);

    Scene& s = *engine.scene();
    GameObject* hidden = s.find("Level01", true);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    ASSERT_NE(hidden->findChild("Guard"), nullptr);
    // -1 is the value from before awake, so the guard was built but has not woken.
    EXPECT_EQ(hidden->findChild("Guard")->getComponent<Patrol>()->speedAtAwake, -1.0f)
        << "a hidden level does not wake";

    // Only the shown copy collides: the hidden one sits at the same place.
    RaycastHit hit = s.physics().raycast({-8.5f, 8.5f}, {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->parent(), s.find("Level02"));

    // Scene references reach into a level.
    EXPECT_EQ(s.find("Pointer")->getComponent<Patrol>()->target.get(), s.find("Level02/Guard"));

    // Just the broken and the absent map are reported; the two good copies and the pointer add
    // nothing. The size is asserted because both entries are read next.
    ASSERT_EQ(loaderErrors.size(), 2u);
    EXPECT_NE(loaderErrors[0].find("scenes/L.json: object \"Level03\": broken.tmj"),
              std::string::npos)
        << loaderErrors[0];
    EXPECT_NE(loaderErrors[1].find("missing.tmj"), std::string::npos) << loaderErrors[1];
}

// The level scene's switch builds the chosen layout (the first, with no save state) from its
// map, and a missing or unreadable map is told in the log while the scene plays on.
TEST_F(LevelBuilderTest, TheLayoutPickerBuildsOnlyTheChosenMap) {
    const std::filesystem::path root = dir.path() / "content";
    std::filesystem::create_directories(root / "levels");
    std::filesystem::copy_file(kMaps / "level_small.tmj", root / "levels" / "small.tmj");
    const std::filesystem::path before = contentRoot();
    setContentRoot(root);
    struct Case {
        json maps;
        bool built;
        bool shown;
        const char* logged;  // a fragment of the error, or empty for none
    };
    // With no save state the index is 0. A map that cannot be read still leaves its layout shown
    // but empty, while an empty list leaves it hidden.
    const Case cases[] = {
        {json::array({"levels/small.tmj", "levels/small.tmj"}), true, true, ""},
        {json::array({"levels/missing.tmj"}), false, true, "missing.tmj"},
        {json::array(), false, false, "no map for level index 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maps.dump());
        std::ostringstream log;
        // Kept so that it can be put back after the load; the capturing logger writes to `log`,
        // which ends with this round of the loop.
        auto previous = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>(
            "capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log)));
        engine.scenes().add("L", [&](Scene& s) {
            ObjectLoader loader("scenes/L.json");
            json scene = json::parse(R"({"objects": [{"name": "Levels",
                "components": [{"type": "LevelLayoutPicker", "Level": ["Levels/A", "Levels/B"]}],
                "children": [{"name": "A", "active": false}, {"name": "B", "active": false}]}]})");
            // The JSON text has no "maps", so each case puts in its own list before the scene is
            // built.
            scene["objects"][0]["components"][0]["maps"] = c.maps;
            loader.buildScene(s, scene);
            EXPECT_TRUE(loader.errors().empty()) << loader.errors().front();
        });
        engine.loadSceneNow("L");
        // Runs while the log is still captured, so a message from the load or from the first frame
        // is seen.
        engine.frame(0.02);
        spdlog::set_default_logger(previous);

        Scene& s = *engine.scene();
        EXPECT_EQ(s.find("Levels/A", true)->findChild("Start") != nullptr, c.built);
        EXPECT_EQ(s.find("Levels/A", true)->activeSelf(), c.shown);
        EXPECT_TRUE(s.find("Levels/B", true)->children().empty()) << "only the chosen one";
        if (*c.logged)
            EXPECT_NE(log.str().find(c.logged), std::string::npos) << log.str();
        else
            EXPECT_EQ(log.str().find("error"), std::string::npos) << log.str();
    }
    // The checks in the loop are all EXPECTs, so this line is reached even when one of them fails.
    setContentRoot(before);
}

// ---- the game's levels ----

// Where the warrior starts each level, by level index.
constexpr std::array<Vec2, 24> kStart{{
    {-74.95f, 9.94f},   {-74.95f, 9.94f},   {-74.95f, -5.98f},  {-75.87f, -13.85f},
    {-75.87f, 2.13f},   {-75.8f, -21.79f},  {-75.8f, -13.86f},  {-75.8f, -5.92f},
    {-75.8f, -13.83f},  {-75.8f, 2.11f},    {-75.8f, -21.74f},  {-75.8f, -13.83f},
    {-75.8f, -13.83f},  {-75.8f, -13.83f},  {-75.8f, 10.07f},   {-76.16f, -13.93f},
    {-76.05f, -5.91f},  {-76.05f, 10.08f},  {-75.88f, -13.89f}, {-75.88f, -5.97f},
    {-75.88f, -13.92f}, {-75.88f, -13.92f}, {-75.88f, 10.05f},  {-74.79f, -5.97f},
}};

// A fault that only says a level object's class or template is not part of this build yet.
bool missingFromThisBuild(const std::string& error) {
    for (const std::string lead : {"unknown type \"", "no component "}) {
        const auto at = error.find(lead);
        if (at == std::string::npos) continue;
        const auto from = at + lead.size();
        // The name ends at the next quote or space: `unknown type "Dragon"` gives Dragon. With
        // neither left, the length is huge and substr stops at the end of the text.
        const std::string name = error.substr(from, error.find_first_of("\" ", from) - from);
        // Excused only if the name is neither a registered class nor a template file; a known name
        // means a real fault in the level.
        return !registry().find(name) &&
               !std::filesystem::exists(contentRoot() / "templates" / (name + ".json"));
    }
    return false;
}

TEST_F(LevelBuilderTest, EveryLevelReadsCleanlyAndStartsAtItsTablePosition) {
    const std::filesystem::path levels = contentRoot() / "levels";
    for (int index = 0; index < 24; ++index) {
        // Index 0 is level01.tmj and index 23 is level24.tmj.
        const std::string file = fmt::format("level{:02d}.tmj", index + 1);
        SCOPED_TRACE(file);
        TiledLoadResult r = loadTiledMap(levels / file);
        ASSERT_TRUE(r.map.has_value());
        for (const auto& e : r.errors) ADD_FAILURE() << e;
        const TiledMap& map = *r.map;

        auto starts = map.objectsOfType("PlayerStart");
        ASSERT_EQ(starts.size(), 1u);
        // No frame is run, so the marker is measured where the builder put it.
        GameObject& level = build(map, false);
        for (const auto& e : errors)
            if (!missingFromThisBuild(e)) ADD_FAILURE() << e;
        GameObject* marker = level.findChild(starts[0]->name);
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(marker->getComponent<PlayerStart>(), nullptr);
        const Vec2 start = marker->transform().position();
        EXPECT_NEAR(start.x, kStart[index].x, 1e-4);
        EXPECT_NEAR(start.y, kStart[index].y, 1e-4);

        // Standing on ground: a box top half the warrior's height (3.2) below, under the marker.
        bool onGround = false;
        for (const TiledBox& b : map.solidBoxes()) {
            // The boxes are in map units and the marker is in world units, so the centre is moved
            // by the origin. The size is used as it is.
            const TiledVec2 c = LevelBuilder::placed(map, b.centre);
            // In level 1 the marker is at y 9.94, so some box must have its top at 8.34 and reach
            // under x -74.95.
            onGround |= std::abs(c.y + b.size.y / 2 - (start.y - 1.6)) < 1e-4 &&
                        std::abs(c.x - start.x) < b.size.x / 2;
        }
        EXPECT_TRUE(onGround);

        EXPECT_GE(map.objectsOfType("Key").size(), 3u);
        EXPECT_EQ(map.objectsOfType("FinishDoor").size(), 1u);
        EXPECT_EQ(map.objectsOfType("FinishTrigger").size(), 1u);
        EXPECT_GE(map.objectsOfType("MeleeEnemy").size(), 2u);
        auto bottoms = map.objectsOfType("FallOutZone");
        ASSERT_EQ(bottoms.size(), 1u);
        // The zone and the boxes are both in map units here, so the origin does not matter.
        const double bottomTop = bottoms[0]->position.y + bottoms[0]->size.y / 2;
        // The zone's top has to lie below the underside of each solid box, so nobody standing on
        // ground touches it.
        for (const TiledBox& b : map.solidBoxes()) EXPECT_LT(bottomTop, b.centre.y - b.size.y / 2);
    }
}

}  // namespace
}  // namespace eb
