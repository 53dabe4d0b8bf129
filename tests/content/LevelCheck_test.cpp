#include "content/LevelCheck.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/LevelCheckRoute.h"
#include "state/Progression.h"
#include "support/TempDir.h"

namespace eb {
namespace {

const std::string kCheckMaps = std::string(EB_TEST_DIR) + "/content/maps/check/";

std::string allProblems(const LevelReport& r) {
    std::string out;
    for (const auto& p : r.problems) out += p.message + "\n";
    return out;
}

// Runs fn(item) for every item at once (each check is a search of its own) and returns the
// results in order.
template <class T, class F>
auto inParallel(const std::vector<T>& items, F fn) {
    std::vector<std::future<decltype(fn(items.front()))>> runs;
    for (const T& item : items) runs.push_back(std::async(std::launch::async, fn, item));
    std::vector<decltype(fn(items.front()))> out;
    for (auto& r : runs) out.push_back(r.get());
    return out;
}

TiledMap loadMap(const std::string& path) {
    TiledLoadResult r = loadTiledMap(path);
    EXPECT_TRUE(r.ok()) << path << ": " << (r.errors.empty() ? "" : r.errors.front());
    return r.map.value_or(TiledMap{});
}

TEST(WarriorMoves, JumpsAsBox2DStepsItNotAsTheTextbookParabola) {
    const WarriorMoves& m = warriorMoves();
    const double g = 9.81 * 2.5;  // content/movement.json's gravity and warrior gravity scale
    const double textbook = 13.0 * 13.0 / (2 * g);  // 3.445
    EXPECT_LT(m.jumpPeak, textbook - 0.05);
    EXPECT_GT(m.jumpPeak, 0.9 * textbook);
    EXPECT_NEAR(m.jumpPeakSteps, 13.0 / g / 0.02, 1.5);
    EXPECT_NEAR(m.jumpAirSteps, 2 * m.jumpPeakSteps, 2);
    EXPECT_LT(m.doubleJumpPeak, 9.0 * 9.0 / (2 * g));
    EXPECT_GT(m.doubleJumpPeak, 1.4);
    EXPECT_NEAR(m.dashReach, 8.5, 0.01);                    // 25 units/s for 17 whole steps
    EXPECT_GT(m.wallJumpLift, 2 * m.jumpPeak);              // a wall is climbed, not jumped
    EXPECT_NEAR(m.gravityStep, g * 0.02, 1e-4);             // units per second lost per step
    EXPECT_NEAR(m.slideKeep, 1.0 / (1 + 10 * 0.02), 1e-4);  // Box2D's damping at drag 10
}

// Each broken map differs from sound.tmj in one fault; the checker must name it, and only it
// (a fall-out zone over the ground also cuts the way to what lies beyond it).
struct BrokenCase {
    const char* file;
    const char* object;    // the named object, "" for the map
    const char* fragment;  // part of the message
    int problems;          // problems expected in all
    std::optional<int> enemyCount = std::nullopt;
};

TEST(LevelCheck, NamesTheFaultOfEachBrokenMap) {
    const std::vector<BrokenCase> cases = {
        {"missing_key.tmj", "", "has 2 keys; the door needs 3", 1},
        {"unreachable_door.tmj", "\"FinishDoor\"", "cannot be reached from the start", 2},
        {"start_off.tmj", "\"Start\"", "level 1 starts at (-74.95, 9.94)", 1},
        {"start_floating.tmj", "\"Start\"", "floats 2.00 units above its ground", 1},
        {"patrol_off.tmj", "\"Guard\"", "patrol end pos_1 (world x -58.45) is off its ground", 1},
        {"bottom_high.tmj", "\"Bottom\"", "above walkable ground", 4},
        {"door_bypass.tmj", "\"FinishTrigger\"", "can be reached without opening the door", 1},
        {"sound.tmj", "", "has 1 enemies; the finish screen counts 2", 1, 2},
        {"ranged_floating.tmj", "\"Shooter\"", "floats 2.00 units above its ground", 2, 1},
        {"ranged_floating.tmj", "", "has 2 enemies; the finish screen counts 1", 2, 1},
        {"traps_misplaced.tmj", "\"FloatingSpikes\"", "floats 1.00 units above its ground", 3},
        {"traps_misplaced.tmj", "\"EmptyZone\"", "releases no trap", 3},
        {"traps_misplaced.tmj", "\"LoneFlyer\"", "is never released", 3},
        {"enemy_height.tmj", "\"Guard\"",
         "walks at posY 10.09, but its ground puts its centre "
         "at world y 9.09",
         1},
        {"patrol_zero.tmj", "\"Guard\"", "across x 0: its first walk ends there", 3},
        // No top row: wall jumps climb the outer walls and over them.
        {"walls_open.tmj", "", "can leave the map over its left edge", 3},
        {"walls_open.tmj", "", "can leave the map over its top edge", 3},
    };
    const auto reports = inParallel(cases, [](const BrokenCase& c) {
        return checkLevel(loadMap(kCheckMaps + c.file), 0, {c.enemyCount});
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BrokenCase& c = cases[i];
        const LevelReport& r = reports[i];
        SCOPED_TRACE(c.file);
        EXPECT_EQ(int(r.problems.size()), c.problems) << allProblems(r);
        bool found = false;
        for (const LevelProblem& p : r.problems)
            found = found || (p.message.starts_with(c.file) &&
                              p.message.find(c.object) != std::string::npos &&
                              p.message.find(c.fragment) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << c.object << " " << c.fragment << " in\n"
                           << allProblems(r);
    }
}

TEST(LevelCheck, PassesASoundMapAndChecksTheStartOfTheLevelItIsFor) {
    const TiledMap map = loadMap(kCheckMaps + "sound.tmj");
    LevelReport r = checkLevel(map, 0, {1});
    EXPECT_TRUE(r.ok()) << allProblems(r);
    // Level 2 starts elsewhere.
    LevelReport other = checkLevel(map, 2);
    ASSERT_EQ(other.problems.size(), 1u) << allProblems(other);
    EXPECT_EQ(other.problems[0].object, "Start");
    EXPECT_EQ(other.problems[0].objectId, 1);
}

// A floor with the start on the left and the three keys at `keyAt`; `extra` boxes make the
// obstacle. The door and finish stand at the far end with no roof; only the keys are looked at.
TiledMap reachMap(std::vector<TiledBox> extra, TiledVec2 keyAt, double floorGapFrom = 1e9,
                  double floorGapTo = 1e9) {
    TiledMap m;
    m.file = "reach.tmj";
    m.width = 80;
    m.height = 20;
    TiledTileLayer ground;
    ground.name = "Ground";
    auto box = [](double x0, double y0, double x1, double y1, const char* tag) {
        return TiledBox{{(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, tag};
    };
    ground.boxes.push_back(box(0, 0, std::min(80.0, floorGapFrom), 2, "Ground"));
    if (floorGapTo < 80) ground.boxes.push_back(box(floorGapTo, 0, 80, 2, "Ground"));
    for (TiledBox& b : extra) ground.boxes.push_back(b);
    m.tileLayers.push_back(ground);
    TiledObjectLayer objects;
    objects.name = "Objects";
    auto point = [&](const char* type, double x, double y) {
        TiledObject o;
        o.id = int(objects.objects.size()) + 1;
        o.name = type;
        o.type = type;
        o.shape = TiledShape::Point;
        o.position = {x, y};
        objects.objects.push_back(o);
    };
    point("PlayerStart", 3.5, 3.6);
    for (int i = 0; i < 3; ++i) point("Key", keyAt.x, keyAt.y);
    point("FinishDoor", 74, 4);  // its barrier is a wall to climb: far from the obstacles
    point("FinishTrigger", 78, 4);
    TiledObject bottom;
    bottom.id = 9;
    bottom.type = "FallOutZone";
    bottom.position = {40, -1};
    bottom.size = {120, 2};
    bottom.properties.add({"collider", TiledPropertyType::String, std::string("trigger"), ""});
    objects.objects.push_back(bottom);
    m.objectLayers.push_back(objects);
    m.properties.add({"originX", TiledPropertyType::Float, -74.95 - 3.5, ""});
    m.properties.add({"originY", TiledPropertyType::Float, 9.94 - 3.6, ""});
    return m;
}

int unreachableKeys(const TiledMap& m) {
    int n = 0;
    for (const LevelProblem& p : checkLevel(m, 0).problems)
        if (p.message.find("(Key)") != std::string::npos) ++n;
    return n;
}

TEST(LevelCheck, ReachFollowsTheWarriorsMoves) {
    auto ledge = [](double height, const char* tag) {
        return std::vector<TiledBox>{{{30, 2 + height / 2}, {20, height}, tag}};
    };
    struct Case {
        const char* what;
        TiledMap map;
        bool reachable;
    };
    const std::vector<Case> cases = {
        // SGround is no wall: only the jump and the air jump (about 4.9) lift the warrior.
        {"ledge 4.5 high", reachMap(ledge(4.5, "SGround"), {30, 7.5}), true},
        {"ledge 5.5 high", reachMap(ledge(5.5, "SGround"), {30, 8.5}), false},
        // Ground sides are walls, and a wall jump climbs them.
        {"wall 8 high", reachMap(ledge(8, "Ground"), {30, 11}), true},
        // Gaps over the fall-out zone: a run, jump, dash and air jump span about 24 units.
        {"gap of 15", reachMap({}, {40, 3}, 20, 35), true},
        {"gap of 35", reachMap({}, {60, 3}, 20, 55), false},
        // A key in the air above the floor is caught on the way up; one too high is not.
        {"key 4 up", reachMap({}, {30, 6}), true},
        {"key 9 up", reachMap({}, {30, 11}), false},
    };
    const auto unreached = inParallel(cases, [](const Case& c) { return unreachableKeys(c.map); });
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(unreached[i], cases[i].reachable ? 0 : 3) << cases[i].what;
}

// Each route map is a small sound level whose route meets one fault; the two sound ones carry
// the same cannon and flying trap in the open, where the roof of their broken twins is gone.
TEST(LevelCheckRoute, NamesThePointOrTrapThatBlocksTheWay) {
    struct Case {
        const char* file;
        const char* object;    // "" when the route is sound
        const char* fragment;  // part of the message
    };
    const std::vector<Case> cases = {
        {"route_sound.tmj", "", ""},
        {"route_flyer_open.tmj", "", ""},
        {"route_unreachable.tmj", "route point R3 (object 10) at (31.00, 9.60)",
         "cannot be reached from R2 (object 9) with the warrior's moves"},
        {"route_spikes.tmj", "\"LowSpikes\" (Spikes)", "cannot be jumped on the way to R3"},
        {"route_blades.tmj", "\"Blade0\" (Blade)",
         "leaves no gap to walk under: 32.4 units of swings take 3.09 s"},
        {"route_cannon.tmj", "\"Cannon\" (FireCannonLeft)",
         "fire balls cannot be jumped or outrun on the way to R4"},
        {"route_flyer.tmj", "\"Flyer\" (FlyingTrap)",
         "no place to stand clear of it or jump over it: released by \"FlyerZone\""},
    };
    const std::string dir = std::string(EB_TEST_DIR) + "/content/maps/route/";
    const auto reports = inParallel(
        cases, [&dir](const Case& c) { return checkLevelRoute(loadMap(dir + c.file), 0); });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const LevelReport& r = reports[i];
        SCOPED_TRACE(c.file);
        if (!*c.object) {
            EXPECT_TRUE(r.ok()) << allProblems(r);
            continue;
        }
        ASSERT_EQ(r.problems.size(), 1u) << allProblems(r);
        const std::string& m = r.problems[0].message;
        EXPECT_TRUE(m.starts_with(c.file) && m.find(c.object) != std::string::npos &&
                    m.find(c.fragment) != std::string::npos)
            << m;
    }
    // The full check reports the route's fault too.
    const LevelReport full = checkLevel(loadMap(dir + "route_spikes.tmj"), 0);
    EXPECT_NE(allProblems(full).find("cannot be jumped"), std::string::npos) << allProblems(full);
}

// One level per test, so that the suite's jobs share them out.
struct LevelCheckShippedRoute : ::testing::TestWithParam<int> {};

TEST_P(LevelCheckShippedRoute, TheBotCanFollowIt) {
    const int i = GetParam();
    TiledMap map = loadMap(fmt::format("{}/levels/level{:02d}.tmj", EB_CONTENT_DIR, i + 1));
    ASSERT_NE(map.route(), nullptr) << map.file;
    const LevelReport r = checkLevelRoute(map, i);
    EXPECT_TRUE(r.ok()) << r.file << "\n" << allProblems(r);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCheckShippedRoute, ::testing::Range(0, kLevelCount),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

TEST(LevelCheck, LevelNumberFromTheFileName) {
    const std::pair<const char*, int> cases[] = {
        {"level01.tmj", 0},  {"level24.tmj", 23},  {"level1.tmj", -1},  {"level00.tmj", -1},
        {"levelab.tmj", -1}, {"level07.json", -1}, {"arena01.tmj", -1},
    };
    for (auto [name, index] : cases) EXPECT_EQ(levelIndexOfFile(name), index) << name;
}

TEST(LevelCheck, ReadsTheFinishScreensEnemyCountsFromAScene) {
    test::TempDir dir;
    const auto good = dir.path() / "good.json";
    const auto none = dir.path() / "none.json";
    std::ofstream(good) << R"({"objects": [{"name": "Finish", "children": [{"name": "Screen",
        "components": [{"type": "LevelFinish", "levelMonsterCount": [2, 3, 4]}]}]}]})";
    std::ofstream(none) << R"({"objects": [{"components": [{"type": "LevelFinish"}]}]})";
    std::string error;
    EXPECT_EQ(readLevelEnemyCounts(good, error), (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(readLevelEnemyCounts(none, error));
    EXPECT_NE(error.find("levelMonsterCount"), std::string::npos) << error;
    EXPECT_FALSE(readLevelEnemyCounts(dir.path() / "missing.json", error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST(LevelCheck, EveryLevelStartsClearOfTheOnScreenJoystick) {
    std::string error;
    const auto joystick =
        readScreenArea(std::string(EB_CONTENT_DIR) + "/scenes/LGAME.json", "Joystick", error);
    ASSERT_TRUE(joystick) << error;
    for (int i = 0; i < kLevelCount; ++i) {
        TiledMap map = loadMap(fmt::format("{}/levels/level{:02d}.tmj", EB_CONTENT_DIR, i + 1));
        LevelReport r = checkLevelStartArea(map, i, *joystick);
        EXPECT_TRUE(r.ok()) << r.file << "\n" << allProblems(r);
    }

    // The start 3.5 units from the map's left edge sits under the joystick while the camera
    // stops at that edge; room on the left for the camera moves the view and clears it.
    TiledMap tight = reachMap({}, {20, 3.6});
    LevelReport under = checkLevelStartArea(tight, 0, *joystick);
    ASSERT_EQ(under.problems.size(), 1u) << allProblems(under);
    EXPECT_NE(under.problems[0].message.find("joystick at a 1.33:1 screen"), std::string::npos)
        << under.problems[0].message;
    TiledMap roomy = tight;
    roomy.properties.add({"cameraRoomLeft", TiledPropertyType::Float, 6.0, ""});
    EXPECT_TRUE(checkLevelStartArea(roomy, 0, *joystick).ok());
    // Too little room leaves it under the joystick still.
    TiledMap some = tight;
    some.properties.add({"cameraRoomLeft", TiledPropertyType::Float, 3.0, ""});
    EXPECT_FALSE(checkLevelStartArea(some, 0, *joystick).ok());
}

TEST(LevelCheck, ReadsWhereAnInterfaceObjectSitsFromAScene) {
    test::TempDir dir;
    const auto file = dir.path() / "ui.json";
    std::ofstream(file) << R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Pad", "components": [{"type": "Image", "anchorMin": [1, 0], "anchorMax": [1, 0],
         "position": [-100, 80], "size": [50, 60]}]},
        {"name": "Wide", "components": [{"type": "Panel", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "size": [0, 0]}]}]}]})";
    std::string error;
    auto pad = readScreenArea(file, "Pad", error);
    ASSERT_TRUE(pad) << error;
    EXPECT_EQ(pad->anchorX, 1);
    EXPECT_EQ(pad->x, -100);
    EXPECT_EQ(pad->h, 60);
    EXPECT_EQ(pad->pivotX, 0.5);
    EXPECT_FALSE(readScreenArea(file, "Wide", error));
    EXPECT_NE(error.find("anchored to a point"), std::string::npos) << error;
    EXPECT_FALSE(readScreenArea(file, "Missing", error));
}

TEST(LevelCheck, ThePetCanAimAtEveryEnemyTemplate) {
    EXPECT_EQ(checkEnemyTemplates(std::string(EB_CONTENT_DIR) + "/templates"),
              std::vector<std::string>{});

    // An enemy whose only "Spawn" collider is as short as its body, and a key, which is no
    // enemy at all.
    test::TempDir dir;
    std::ofstream(dir.path() / "Goblin.json") << R"({"name": "Goblin", "tag": "Spawn",
        "layer": "Spawn", "scale": [0.5, 0.5], "components": [
          {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1.6, 3.0]}],
        "children": [{"name": "Receiver", "tag": "Spawn", "layer": "Spawn", "components": [
          {"type": "BoxCollider2D", "size": [2.0, 2.8], "isTrigger": true}]}]})";
    std::ofstream(dir.path() / "Key.json") << R"({"name": "Key", "tag": "KeyObject",
        "components": [{"type": "BoxCollider2D", "isTrigger": true}]})";
    const std::vector<std::string> problems = checkEnemyTemplates(dir.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("Goblin.json: no collider tagged \"Spawn\""))
        << problems[0];
    EXPECT_NE(problems[0].find("2.60 units above the enemy's feet"), std::string::npos)
        << problems[0];
}

// Whether a template's tree carries a collider that hurts the warrior as a trap does.
bool hurtsAsATrap(const nlohmann::json& o) {
    if (o.is_object()) {
        if (o.value("tag", std::string()) == "Obstacle") return true;
        for (const auto& [key, value] : o.items())
            if (hurtsAsATrap(value)) return true;
    } else if (o.is_array()) {
        for (const auto& e : o)
            if (hurtsAsATrap(e)) return true;
    }
    return false;
}

// The checker knows a trap only through content/traps.json: a trap template the levels place
// without a line there would stand unchecked (its ground, its distance from the start, its
// release zone).
TEST(LevelCheck, EveryTrapTheLevelsPlaceIsAKindOfTheTrapTable) {
    const levelcheck::TrapKinds& traps = levelcheck::trapKinds();
    EXPECT_EQ(traps.errors, std::vector<std::string>{});
    std::set<std::string> placed;
    for (int i = 0; i < kLevelCount; ++i) {
        TiledMap map = loadMap(fmt::format("{}/levels/level{:02d}.tmj", EB_CONTENT_DIR, i + 1));
        for (const TiledObjectLayer& layer : map.objectLayers)
            for (const TiledObject& o : layer.objects) placed.insert(o.type);
    }
    int trapKindsPlaced = 0;
    for (const std::string& type : placed) {
        std::ifstream in(fmt::format("{}/templates/{}.json", EB_CONTENT_DIR, type));
        if (!in || !hurtsAsATrap(nlohmann::json::parse(in))) continue;
        ++trapKindsPlaced;
        const levelcheck::TrapKind* kind = traps.find(type);
        ASSERT_NE(kind, nullptr) << type << " hurts as a trap but content/traps.json lacks it";
        if (!kind->hiddenUntilReleased) {
            EXPECT_GT(kind->beat, 0.0) << type << ": a standing trap keeps its template's beat";
        }
    }
    EXPECT_GE(trapKindsPlaced, 4);
}

// The whole check of the first eight levels, one level per test so that the suite's jobs share
// them out (each is a reach search over the whole map).
struct LevelCheckShippedLevel : ::testing::TestWithParam<int> {};

TEST_P(LevelCheckShippedLevel, IsSound) {
    std::string error;
    const auto counts =
        readLevelEnemyCounts(std::string(EB_CONTENT_DIR) + "/scenes/LGAME.json", error);
    ASSERT_TRUE(counts) << error;
    const int i = GetParam();
    ASSERT_GT(counts->size(), std::size_t(i));
    TiledMap map = loadMap(fmt::format("{}/levels/level{:02d}.tmj", EB_CONTENT_DIR, i + 1));
    const LevelReport r = checkLevel(map, i, {(*counts)[std::size_t(i)]});
    EXPECT_TRUE(r.ok()) << r.file << "\n" << allProblems(r);
}

INSTANTIATE_TEST_SUITE_P(FirstEight, LevelCheckShippedLevel, ::testing::Range(0, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace eb
