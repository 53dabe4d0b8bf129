#include "bot/LevelBot.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "content/TiledMap.h"
#include "flow/SceneFixture.h"
#include "player/Player.h"
#include "player/WarriorFixture.h"

namespace eb {
namespace {

// ---- reading a route ----

// A 10 x 5 map with its origin moved, and a route layer built from `objects`.
std::string mapWithRoute(const std::string& objects) {
    return R"({"width": 10, "height": 5, "tilewidth": 32, "tileheight": 32,
        "orientation": "orthogonal", "infinite": false, "type": "map", "version": "1.8",
        "properties": [{"name": "originX", "type": "float", "value": -20},
                       {"name": "originY", "type": "float", "value": 3}],
        "tilesets": [], "layers": [
          {"type": "objectgroup", "id": 1, "name": "Objects", "objects": [
            {"id": 1, "name": "Start", "type": "PlayerStart", "point": true, "x": 32, "y": 96}]},
          {"type": "objectgroup", "id": 2, "name": "route", "visible": false, "objects": [)" +
           objects + "]}]}";
}

TiledMap parsed(const std::string& text) {
    TiledLoadResult r = parseTiledMap(text, "test.tmj");
    EXPECT_TRUE(r.map.has_value());
    return r.map.value_or(TiledMap{});
}

TEST(LevelBotRoute, PointsArePlacedLikeTheLevelAndCarryTheirActions) {
    TiledMap map = parsed(mapWithRoute(R"(
        {"id": 2, "point": true, "x": 64, "y": 128, "properties": [
            {"name": "jump", "type": "int", "value": 2},
            {"name": "dash", "type": "bool", "value": true}]},
        {"id": 3, "point": true, "x": 96, "y": 32, "properties": [
            {"name": "wait", "type": "float", "value": 1.5},
            {"name": "ground", "type": "bool", "value": true}]},
        {"id": 4, "x": 128, "y": 64, "polyline": [{"x": 0, "y": 0}, {"x": 64, "y": -32}]})"));
    std::vector<std::string> errors;
    auto route = LevelBot::routeOf(map, {100.0f, -50.0f}, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(route.size(), 4u);
    // Map (2, 1) + origin (-20, 3) + parent (100, -50).
    EXPECT_FLOAT_EQ(route[0].position.x, 82.0f);
    EXPECT_FLOAT_EQ(route[0].position.y, -46.0f);
    EXPECT_EQ(route[0].jumps, 2);
    EXPECT_TRUE(route[0].dash);
    EXPECT_FALSE(route[0].ground);
    EXPECT_DOUBLE_EQ(route[1].wait, 1.5);
    EXPECT_TRUE(route[1].ground);
    EXPECT_EQ(route[1].jumps, 0);
    // A polyline gives its vertices as plain stops, in order.
    EXPECT_FLOAT_EQ(route[2].position.x, 84.0f);
    EXPECT_FLOAT_EQ(route[3].position.x, 86.0f);
    EXPECT_FLOAT_EQ(route[3].position.y, -43.0f);
}

TEST(LevelBotRoute, FaultsNameTheMapAndTheObject) {
    struct Case {
        std::string objects;
        std::string message;
    };
    const Case cases[] = {
        {R"({"id": 7, "point": true, "x": 0, "y": 0,
             "properties": [{"name": "jump", "type": "int", "value": 3}]})",
         R"(test.tmj: layer "route", object 7: property "jump" must be an int from 0 to 2)"},
        {R"({"id": 8, "point": true, "x": 0, "y": 0,
             "properties": [{"name": "dash", "type": "string", "value": "yes"}]})",
         R"(test.tmj: layer "route", object 8: property "dash" must be a bool)"},
        {R"({"id": 9, "point": true, "x": 0, "y": 0,
             "properties": [{"name": "wait", "type": "float", "value": -1}]})",
         R"(test.tmj: layer "route", object 9: property "wait" must be a float of zero or more seconds)"},
        {"", "test.tmj: the route layer is empty"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto route = LevelBot::routeOf(parsed(mapWithRoute(c.objects)), {}, errors);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0], c.message);
    }

    std::vector<std::string> errors;
    std::string noRoute = mapWithRoute("");
    noRoute.replace(noRoute.find("\"route\""), 7, "\"path\"");
    EXPECT_TRUE(LevelBot::routeOf(parsed(noRoute), {}, errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], R"(test.tmj: no object layer named "route")");

    errors.clear();
    EXPECT_TRUE(LevelBot::routeOf(std::filesystem::path("/no/such/level.tmj"), {}, errors).empty());
    EXPECT_FALSE(errors.empty());

    // A level scene without that layout.
    Engine engine;
    engine.scenes().add("Empty", [](Scene&) {});
    engine.loadSceneNow("Empty");
    errors.clear();
    EXPECT_EQ(LevelBot::addToLevel(*engine.scene(), 2, EB_CONTENT_DIR, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], R"(scene Empty: no layout object "Levels/Level03")");
}

// ---- the bot's input on a small level (floor top at y = 0, a high wall at x = -15) ----

struct LevelBotInput : test::WarriorFixture {
    LevelBot& addBot(std::vector<RoutePoint> route) {
        LevelBot& bot = engine.scene()->createObject("Bot").addComponent<LevelBot>();
        bot.route = std::move(route);
        return bot;
    }
    static RoutePoint at(float x) { return RoutePoint{{x, 1.6f}}; }
};

TEST_F(LevelBotInput, JumpsWaitsAndDashesWhereTheRouteSays) {
    RoutePoint jump = at(3.0f);
    jump.jumps = 1;
    RoutePoint rest = at(10.0f);
    rest.ground = true;
    rest.wait = 0.5;
    RoutePoint dash = at(14.0f);
    dash.dash = true;
    LevelBot& bot = addBot({jump, rest, dash, at(26.0f)});
    float highest = pos().y;
    double stoodStill = 0.0;
    bool dashed = false;
    for (int i = 0; i < 60 * 6 && !bot.done(); ++i) {
        float x = pos().x;
        frames(1);
        highest = std::max(highest, pos().y);
        if (bot.next == 1 && std::fabs(pos().x - x) < 1e-4f && std::fabs(x - 10.0f) < 0.5f)
            stoodStill += kFrame;
        dashed = dashed || p().dashing();
    }
    EXPECT_TRUE(bot.done());
    EXPECT_EQ(bot.jumpsPressed, 1);
    EXPECT_GT(highest, 1.6f + 2.5f);  // a full jump, given as the "Jump" control
    EXPECT_GE(stoodStill, 0.45);
    EXPECT_EQ(bot.dashesPressed, 1);
    EXPECT_TRUE(dashed);
    EXPECT_NEAR(pos().x, 26.0f, 0.5f);
    EXPECT_EQ(bot.unstickJumps, 0);
    EXPECT_FALSE(engine.input().held("Dash"));
}

TEST_F(LevelBotInput, HoldsFireWhileAnEnemyStandsInReachAndTurnsToOneBehind) {
    LevelBot& bot = addBot({at(12.0f)});
    GameObject& enemy = engine.scene()->createObject("Dummy");
    enemy.tag = "Spawn";
    enemy.transform().setPosition({2.2f, 1.6f});
    frames(10);
    EXPECT_TRUE(engine.input().held("Fire"));
    EXPECT_EQ(engine.input().axis("Horizontal"), 0.0f);
    EXPECT_LT(pos().x, 1.5f);
    EXPECT_GT(bot.framesFighting, 0);

    // Just behind: the warrior turns round to strike it.
    enemy.transform().setPosition({pos().x - 1.0f, 1.6f});
    frames(6);
    EXPECT_TRUE(p().facingLeft);
    EXPECT_TRUE(engine.input().held("Fire"));

    // Out of reach above, then gone: the bot lets go and walks on.
    enemy.transform().setPosition({pos().x + 1.0f, 1.6f + LevelBot::kStrikeHeight + 1.0f});
    frames(3);
    EXPECT_FALSE(engine.input().held("Fire"));
    enemy.setActive(false);
    seconds(2.0);
    EXPECT_TRUE(bot.done());
    EXPECT_FALSE(p().facingLeft);
}

TEST_F(LevelBotInput, TriesJumpsWhenAWallHoldsItBack) {
    LevelBot& bot = addBot({at(-20.0f)});
    seconds(4.0);
    EXPECT_FALSE(bot.done());
    EXPECT_GE(bot.unstickJumps, 2);
    EXPECT_LT(pos().x, -13.0f);
}

TEST_F(LevelBotInput, JumpsAFireBallComingInLow) {
    LevelBot& bot = addBot({at(20.0f)});
    GameObject& ball = instantiate(*engine.templates().find("FireBallLeft"), {14.0f, 1.0f});
    ball.getComponent<Rigidbody2D>()->setVelocity({-8.0f, 0.0f});
    const float health = p().curHealth;
    seconds(3.0);
    EXPECT_TRUE(bot.done());
    EXPECT_EQ(bot.dodgeJumps, 1);
    EXPECT_EQ(p().curHealth, health);  // it flew by under the warrior
}

TEST_F(LevelBotInput, StandsBeforeSpikesUntilTheySinkAndKeepsClearOfTheirRising) {
    // Spikes sink at once, rise at 2 s, sink at 4 s, rise at 6 s ... The bot reaches them at
    // about 5.8 s: sunk, but so long that they are about to rise, so it waits for the sinking
    // at 8 s and then walks over them.
    instantiate(*engine.templates().find("Spikes"), {4.0f, 0.0f});
    RoutePoint pause = at(1.0f);
    pause.wait = 5.6;
    LevelBot& bot = addBot({pause, at(12.0f)});
    const float health = p().curHealth;
    double crossedAt = -1.0;
    for (int i = 0; i < 60 * 10 && !bot.done(); ++i) {
        frames(1);
        if (crossedAt < 0.0 && pos().x > 4.0f) crossedAt = Time::time();
    }
    EXPECT_TRUE(bot.done());
    EXPECT_EQ(p().curHealth, health);
    EXPECT_GE(bot.secondsHeldByTraps, 1.5);
    EXPECT_GT(crossedAt, 8.0);
}

// ---- playing the levels ----

// Plays a level of the real level scene with the bot, the warrior at a given upgrade level.
struct LevelBotRun : test::SceneFixture {
    static constexpr int kFrameCap = 60 * 180;  // three minutes of play
    static constexpr int kAfterFinish = 60 * 5;

    // The warrior's stats at `upgrade` (capped at the top of the table).
    static void upgradeTo(SaveState& b, int upgrade) {
        std::ifstream in(std::string(EB_CONTENT_DIR) + "/stats.json");
        const nlohmann::json table = nlohmann::json::parse(in)["WarriorStats"];
        const int rows = int(table["pLHealthValue"].size());
        upgrade = std::clamp(upgrade, 1, rows);
        const auto row = std::size_t(upgrade - 1);
        b.playerUpLevel = upgrade;
        b.playerHealth = table["pLHealthValue"][row].get<float>();
        b.playerDamage = table["pLDamageValue"][row].get<float>();
        b.playerDefense = table["pLDefenseValue"][row].get<float>();
        b.playerCritic = table["pLCriticValue"][row].get<float>();
    }

    LevelBot& startBot(int index, int upgrade) {
        withSave([&](SaveState& b) {
            b.currentLevelNumber = index;
            b.goGameStatus = 1;
            upgradeTo(b, upgrade);
        });
        open("LGAME");
        std::vector<std::string> errors;
        LevelBot* bot = LevelBot::addToLevel(*engine.scene(), index, EB_CONTENT_DIR, errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        if (!bot) throw std::runtime_error("no bot for level " + std::to_string(index + 1));
        return *bot;
    }

    struct Outcome {
        int frames = 0;
        int hits = 0;           // frames in which the warrior lost health
        double healthLost = 0;  // share of the full health lost by the end, percent
        double seconds() const { return frames * kFrame; }
    };
    // Plays until the level is finished, the warrior died or time ran out.
    Outcome play() {
        Player& warrior = *Player::instance;
        const float fullHealth = warrior.curHealth;
        Outcome out;
        for (; out.frames < kFrameCap && !warrior.isFinish && !warrior.isDie; ++out.frames) {
            const float health = warrior.curHealth;
            frames(1);
            if (warrior.curHealth < health) ++out.hits;
        }
        out.healthLost = fullHealth > 0.0f
                             ? 100.0 * double(fullHealth - std::max(0.0f, warrior.curHealth)) /
                                   double(fullHealth)
                             : 0.0;
        // How long the bot took and how much it was hurt, for balancing the levels.
        RecordProperty("botSeconds", fmt::format("{:.2f}", out.seconds()));
        RecordProperty("hitsTaken", out.hits);
        RecordProperty("healthLost", fmt::format("{:.1f}", out.healthLost));
        return out;
    }
};

// What a level is built for (content/levels/bands.json): the bot's seconds and the share of
// its health lost, each a [low, high] range, and whether the level is a peak of danger.
struct LevelBand {
    double seconds[2] = {0, 0};
    double healthLost[2] = {0, 0};
    double maxSeconds = 0;
    bool peak = false;
};

LevelBand bandOf(int number) {
    std::ifstream in(std::string(EB_CONTENT_DIR) + "/levels/bands.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    LevelBand band;
    for (const auto& b : file["bands"]) {
        band.seconds[0] = b["seconds"][0].get<double>();
        band.seconds[1] = b["seconds"][1].get<double>();
        band.healthLost[0] = b["healthLost"][0].get<double>();
        band.healthLost[1] = b["healthLost"][1].get<double>();
        if (number <= b["lastLevel"].get<int>()) break;
    }
    band.maxSeconds = file["maxSeconds"].get<double>();
    for (const auto& p : file["peaks"]) band.peak = band.peak || p.get<int>() == number;
    return band;
}

// A player who reaches level N has stepped the warrior up about once a level, so the bot plays
// level N at upgrade level N (the top of the table from level 20 on).
struct LevelBotPlay : LevelBotRun, ::testing::WithParamInterface<int> {};

TEST_P(LevelBotPlay, PlaysTheLevelToTheFinishScreenWithThreeKeys) {
    const int index = GetParam();
    LevelBot& bot = startBot(index, index + 1);
    ASSERT_FALSE(bot.route.empty());
    ASSERT_TRUE(Player::instance);
    Player& warrior = *Player::instance;

    const Outcome run = play();
    Vec2 at = warrior.transform().position();
    ASSERT_TRUE(warrior.isFinish) << "level " << index + 1 << " not finished after " << run.frames
                                  << " frames: warrior at (" << at.x << ", " << at.y << "), dead "
                                  << warrior.isDie << ", keys " << warrior.keyCount
                                  << ", route point " << bot.next << " of " << bot.route.size()
                                  << ", unstick jumps " << bot.unstickJumps;
    EXPECT_GE(warrior.keyCount, 3);
    // The level takes as long and costs as much as its band says; a peak (the level before a
    // boss, and the last) sits in the upper half of its band.
    const LevelBand band = bandOf(index + 1);
    EXPECT_GE(run.seconds(), band.seconds[0]) << "level " << index + 1 << " is over too soon";
    EXPECT_LE(run.seconds(), std::min(band.seconds[1], band.maxSeconds))
        << "level " << index + 1 << " takes too long";
    EXPECT_GE(run.healthLost, band.healthLost[0]) << "level " << index + 1 << " costs too little";
    EXPECT_LE(run.healthLost, band.healthLost[1]) << "level " << index + 1 << " costs too much";
    if (band.peak) {
        EXPECT_GE(run.healthLost, (band.healthLost[0] + band.healthLost[1]) / 2.0)
            << "level " << index + 1 << " comes before a boss or ends the game, yet costs less "
            << "than the middle of its band";
    }
    frames(kAfterFinish);
    EXPECT_TRUE(shown("Canvas/FinishMenu"));
    // The bot let go of everything once the level was over.
    EXPECT_FALSE(engine.input().held("Fire"));
    EXPECT_FALSE(engine.input().held("Dash"));
    EXPECT_EQ(engine.input().axis("Horizontal"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBotPlay, ::testing::Range(0, 24),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

// The last level asks for the upgrades: a warrior never stepped up is worn down or killed on
// the way that a fully upgraded one walks.
TEST_F(LevelBotRun, TheLastLevelWearsDownAWarriorNeverUpgraded) {
    startBot(23, 1);
    Player& warrior = *Player::instance;
    const float fullHealth = warrior.curHealth;
    const Outcome run = play();
    EXPECT_TRUE(warrior.isDie || warrior.curHealth < fullHealth / 2.0f)
        << "an un-upgraded warrior finished level 24 with " << warrior.curHealth << " of "
        << fullHealth << " health after " << run.hits << " hits";
}

}  // namespace
}  // namespace eb
