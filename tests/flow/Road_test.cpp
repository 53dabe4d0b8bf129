#include <gtest/gtest.h>

#include "app/Script.h"
#include "flow/LoadingRouter.h"
#include "flow/SceneFixture.h"
#include "platform/Audio.h"
#include "player/Player.h"

namespace eb {
namespace {

struct RoadTest : test::SceneFixture {};

TEST_F(RoadTest, TheLoadingSceneGoesWhereTheRoutingValueSaysAfterOneSecond) {
    struct Case {
        int goGameStatus;
        const char* scene;
    };
    const Case cases[] = {{1, "LGAME"}, {2, "BGAME"}, {0, "PUBLIC"}, {3, "PUBLIC"}, {-1, "PUBLIC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goGameStatus);
        withSave([&](SaveState& b) { b.goGameStatus = c.goGameStatus; });
        // A run left from its pause menu may hand over a stopped clock.
        engine.setTimeScale(0.0f);
        open("LOAD");
        seconds(0.9);
        EXPECT_EQ(sceneName(), "LOAD");
        seconds(0.15);
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(RoadTest, TheOpeningScreenShowsOneHintAndLeadsToTheHub) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        engine.services().random.seed(seed);
        open("START");
        int hints = 0;
        for (int i = 1; i <= 5; ++i) hints += shown("Canvas/Tips/Tip" + std::to_string(i));
        EXPECT_EQ(hints, 1) << seed;
    }
    withSave([](SaveState& b) { b.gameEffect = 0.3f; });
    open("START");
    EXPECT_FLOAT_EQ(get<AudioSource>("Canvas").volume, 0.3f);
    press("Settings");
    EXPECT_TRUE(shown("Canvas/ConfigMenu"));
    engine.ui().queueSlider("EffectSlider", 0.9f);
    frames(1);
    EXPECT_FLOAT_EQ(get<AudioSource>("Canvas").volume, 0.9f);
    press("ConfigClose");
    press("StartGame");
    EXPECT_EQ(sceneName(), "PUBLIC");
    EXPECT_FLOAT_EQ(base().gameEffect, 0.9f);
}

// The road of the game, played by the same script the command line runs.
TEST_F(RoadTest, FromTheOpeningScreenThroughLevelOneAndBackToTheHub) {
    std::string error;
    auto script = Script::load(std::string(EB_TEST_DIR) + "/flow/road.script", error);
    ASSERT_TRUE(script) << error;
    auto back = Script::load(std::string(EB_TEST_DIR) + "/flow/road_back.script", error);
    ASSERT_TRUE(back) << error;
    open(kFirstScene);
    runScript(engine, *script, -1);
    ASSERT_EQ(sceneName(), "LGAME");
    ASSERT_TRUE(Player::instance);
    Player::instance->enteredFallOutZone = true;  // the warrior falls out of the level
    runScript(engine, *back, -1);

    EXPECT_EQ(sceneName(), "PUBLIC");
    open("SaveOnly");
    const SaveState& b = base();
    EXPECT_EQ(b.itemStamina, 19);                // one stamina for level 1
    EXPECT_EQ(b.inGameGold, 1000 + 500 - 1000);  // the rate link's 500, the paid finish's 1000
    EXPECT_EQ(b.gStar[0], 3);            // level 1 has fewer than three enemies: three stars
    EXPECT_EQ(b.achievementTemp[1], 1);  // a level finished
    EXPECT_EQ(b.achievementTemp[2], 1);  // with three stars
    EXPECT_TRUE(b.levels[1]);
    EXPECT_EQ(b.currentLevelNumber, 1);
    EXPECT_EQ(b.goGameStatus, 0);
    EXPECT_EQ(b.inPlayStockGold, 0);
    EXPECT_EQ(b.inPlayStockMonster, 0);
}

}  // namespace
}  // namespace eb
