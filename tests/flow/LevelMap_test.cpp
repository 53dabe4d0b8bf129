/*
 * Drives the level map scene by named presses and checks what it shows and what it writes to the
 * save. A test shapes the save with withSave or writes record files first, then opens "LEVEL",
 * because the checks read the widgets of the scene just opened. After a press it reads the
 * widgets, the save through base(), or the name of the scene it led to. Buttons, record files and
 * ghost choices count levels from 1, while levels, gStar and currentLevelNumber count from 0, so
 * LBtn12 goes with index 11.
 */
#include <gtest/gtest.h>

#include "flow/LevelSelect.h"
#include "flow/SceneFixture.h"
#include "platform/UI.h"
#include "state/RunRecord.h"

namespace eb {
namespace {

struct LevelMapTest : test::SceneFixture {
    // The button is looked up again at each call, so no reference has to outlive the scene it came
    // from.
    Button& levelButton(int k) { return get<Button>("Canvas/Levels/LBtn" + std::to_string(k)); }
    std::string starSprite(int k) {
        return get<Image>("Canvas/Levels/LBtn" + std::to_string(k) + "/Star").sprite;
    }
};

TEST_F(LevelMapTest, ANewGameOpensOnlyTheFirstLevel) {
    open("LEVEL");
    EXPECT_TRUE(levelButton(1).interactable);
    EXPECT_TRUE(shown("Canvas/Levels/LBtn1/Name"));
    // Starts at 2 because level 1 is the one a new game leaves open.
    for (int k = 2; k <= 24; ++k) {
        EXPECT_FALSE(levelButton(k).interactable) << k;
        EXPECT_TRUE(shown("Canvas/Levels/LBtn" + std::to_string(k) + "/Lock")) << k;
        EXPECT_FALSE(shown("Canvas/Levels/LBtn" + std::to_string(k) + "/Name")) << k;
    }
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(starSprite(k), "star_0") << k;

    // A locked button cannot be pressed: nothing is chosen.
    press("LBtn5");
    // LBtn5 would have stored 4, so 0 shows that the press was ignored.
    EXPECT_EQ(base().currentLevelNumber, 0);
    EXPECT_FALSE(shown("Canvas/StartPanel"));
}

TEST_F(LevelMapTest, OpenLevelsUnlockAndEachLevelShowsItsStars) {
    withSave([](SaveState& b) {
        // Indexes 1 and 2 open buttons 2 and 3; button 4 has no flag and marks the edge.
        b.levels[1] = b.levels[2] = true;
        b.gStar[0] = 3;
        b.gStar[1] = 2;
        b.gStar[2] = 1;
    });
    open("LEVEL");
    EXPECT_TRUE(levelButton(2).interactable);
    EXPECT_FALSE(shown("Canvas/Levels/LBtn2/Lock"));
    EXPECT_TRUE(shown("Canvas/Levels/LBtn2/Name"));
    EXPECT_TRUE(levelButton(3).interactable);
    // Level 3 has a star, yet level 4 stays locked: the lock follows levels, not the stars won
    // before it.
    EXPECT_FALSE(levelButton(4).interactable);
    EXPECT_EQ(starSprite(1), "star_3");
    EXPECT_EQ(starSprite(2), "star_2");
    EXPECT_EQ(starSprite(3), "star_1");
    EXPECT_EQ(starSprite(4), "star_0");
}

TEST_F(LevelMapTest, ChoosingALevelRoutesToItAndSaves) {
    withSave([](SaveState& b) {
        b.levels[11] = true;
        // Set to 0 so that the 1 read below must come from the press.
        b.goGameStatus = 0;
    });
    open("LEVEL");
    press("LBtn12");
    EXPECT_EQ(base().currentLevelNumber, 11);
    EXPECT_EQ(base().goGameStatus, 1);
    EXPECT_TRUE(shown("Canvas/StartPanel"));

    // The choice is on file, and a handler call from any other element keeps it.
    open("SaveOnly");
    EXPECT_EQ(base().currentLevelNumber, 11);
    open("LEVEL");
    // LoadLevel is called directly here, with a pressed name that holds no level number, so the
    // stored 11 must survive.
    engine.ui().setPressedName("Shop");
    get<LevelSelect>("Canvas").LoadLevel();
    EXPECT_EQ(base().currentLevelNumber, 11);
}

TEST_F(LevelMapTest, EnteringALevelCostsOneStamina) {
    // One stamina pays for exactly one entry: the first start takes it to 0 and leaves the map,
    // the second is refused and must not take it below 0.
    withSave([](SaveState& b) { b.itemStamina = 1; });
    open("LEVEL");
    press("LBtn1");
    press("StartLevel");
    EXPECT_EQ(sceneName(), "LOAD");
    EXPECT_EQ(base().itemStamina, 0);
    EXPECT_EQ(base().goGameStatus, 1);

    open("LEVEL");
    press("LBtn1");
    press("StartLevel");
    EXPECT_EQ(sceneName(), "LEVEL");
    EXPECT_TRUE(shown("Canvas/NoticeStamina"));
    EXPECT_EQ(base().itemStamina, 0);
    press("NoticeStaminaClose");
    EXPECT_FALSE(shown("Canvas/NoticeStamina"));
}

// The cases stand on both sides of each limit: 23 and 24 for the first gift, 47 and 48 for the
// second, and 72 as the full score of 24 levels with 3 stars.
TEST_F(LevelMapTest, StarGiftsPayOnceAtTheirStarCount) {
    struct Case {
        int stars;
        const char* giftButton;
        int gold;                 // gold paid by the first press
        const char* firstAnswer;  // what the first press shows
        bool sparkle;             // the gift button sparkles at start
    };
    const Case cases[] = {
        {23, "Gift10", 0, "Canvas/NoticeStar", false},
        {24, "Gift10", 1000, "Canvas/GiftMenu10", true},
        {47, "Gift50", 0, "Canvas/NoticeStar", false},
        {48, "Gift50", 5000, "Canvas/GiftMenu50", true},
        {72, "Gift50", 5000, "Canvas/GiftMenu50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, " + c.giftButton);
        withSave([&](SaveState& b) {
            // Every case starts again with both gifts unpaid and no gold, so an earlier payment
            // cannot change a later case.
            b.gift1000 = b.gift5000 = 1;
            b.inGameGold = 0;
            b.gStar = {};
            // Fills levels with 3 stars until the rest is used up: 23 gives seven levels with 3
            // and one with 2, and 72 fills all 24.
            for (int s = c.stars, i = 0; s > 0; s -= 3, ++i) b.gStar[i] = std::min(s, 3);
        });
        open("LEVEL");
        std::string sparkle = std::string("Canvas/") + c.giftButton + "/Sparkle";
        EXPECT_EQ(shown(sparkle), c.sparkle);
        press(c.giftButton);
        EXPECT_EQ(base().inGameGold, c.gold);
        EXPECT_TRUE(shown(c.firstAnswer));
        // A refused gift opens no gift menu, so there is nothing to close or to claim twice.
        if (c.gold == 0) continue;
        EXPECT_FALSE(shown(sparkle));
        press(c.gold == 1000 ? "GiftMenu10Close" : "GiftMenu50Close");
        EXPECT_FALSE(shown(c.firstAnswer));

        // The map is opened again to show that the payment was saved: no sparkle, the same gold
        // and a notice instead of a second payment.
        open("LEVEL");
        EXPECT_FALSE(shown(sparkle));
        press(c.giftButton);
        EXPECT_EQ(base().inGameGold, c.gold);
        EXPECT_TRUE(shown("Canvas/NoticeGift"));
    }
}

TEST_F(LevelMapTest, BackAndShopLeadToTheHub) {
    open("LEVEL");
    press("Back");
    EXPECT_EQ(sceneName(), "PUBLIC");
    EXPECT_FALSE(shown("Canvas/ShopMenu"));

    open("LEVEL");
    press("Shop");
    EXPECT_EQ(sceneName(), "PUBLIC");
    // Both buttons lead to the same scene; this field is what asks the hub for its shop, which is
    // checked one frame later.
    EXPECT_EQ(base().openMenuShop, 2);
    frames(1);
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
}

TEST_F(LevelMapTest, BestTimesShowAndALevelWithABestCanBeRacedAsAGhost) {
    withSave([](SaveState& b) { b.levels[1] = b.levels[2] = true; });
    // The tenths are cut, not rounded: 41.06 shows as 0:41.0, and 83.45 as 1:23.4 after one full
    // minute is taken off.
    for (auto [level, seconds] : {std::pair{1, 41.06}, std::pair{3, 83.45}}) {
        RunRecord best;
        // A single frame is enough of a tape here, as the run is never raced, only listed and
        // chosen.
        best.frames = {TapeFrame{100, {}}};
        best.finished = true;
        best.finishFrame = 1;
        best.seconds = seconds;
        std::string error;
        ASSERT_TRUE(best.writeTo(bestRunPath(RunKind::Level, level), error)) << error;
    }
    open("LEVEL");
    EXPECT_EQ(text("Canvas/Levels/LBtn1/BestTime"), "0:41.0");
    EXPECT_FALSE(shown("Canvas/Levels/LBtn1/Name"));  // the time stands in its place
    EXPECT_FALSE(shown("Canvas/Levels/LBtn2/BestTime"));
    EXPECT_TRUE(shown("Canvas/Levels/LBtn2/Name"));
    EXPECT_EQ(text("Canvas/Levels/LBtn3/BestTime"), "1:23.4");

    press("LBtn3");
    ASSERT_TRUE(shown("Canvas/StartPanel/GhostToggle"));
    EXPECT_EQ(text("Canvas/StartPanel/GhostToggle/Text"), "Race your best run: off");
    press("GhostToggle");
    EXPECT_EQ(text("Canvas/StartPanel/GhostToggle/Text"), "Race your best run: on");
    EXPECT_TRUE(ghostChosen(3));
    // The choice belongs to one level, so level 1 stays off although it has a best run too.
    EXPECT_FALSE(ghostChosen(1));
    // Without a best run there is nothing to race.
    press("LBtn2");
    EXPECT_FALSE(shown("Canvas/StartPanel/GhostToggle"));
    // Kept for the level, and off again on a second press.
    press("LBtn3");
    EXPECT_EQ(text("Canvas/StartPanel/GhostToggle/Text"), "Race your best run: on");
    press("GhostToggle");
    EXPECT_FALSE(ghostChosen(3));
}

}  // namespace
}  // namespace eb
