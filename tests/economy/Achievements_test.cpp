/*
 * Plays the achievement tab of the hub scene through its buttons and compares three views of the
 * same state: the text on screen, the save state in memory and the save file decoded again from
 * disk. Each test writes a prepared save first and then opens the scene. While the tab is open, it
 * copies counters from a first tier to its second, marks the targets that are reached and saves
 * when something changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "flow/SceneFixture.h"
#include "state/Nrbf.h"
#include "state/SaveFile.h"

namespace eb {
namespace {

// Indexed by achievement, in the order of the rows in the tab. The tests pair a first tier with
// the row nine places later: 0 with 9, 4 with 13, 5 with 14 and 7 with 16.
constexpr int kTargets[18] = {5, 3, 1, 10, 10, 10, 10, 1, 1, 10, 6, 2, 20, 20, 20, 20, 2, 2};

struct AchievementsTest : test::SceneFixture {
    void openHub(const std::function<void(SaveState&)>& change) {
        withSave([&](SaveState& b) {
            b.voteBool = true;
            b.achievementTemp = {};
            b.achievementStatus = {};
            b.achievementBuyStatus = {};
            // Runs after the three lists are cleared, so what a test sets here is kept and all
            // other achievements start from nothing.
            change(b);
        });
        open("PUBLIC");
    }
    std::string row(int i) { return "Canvas/AchievementMenu/Window/Row" + std::to_string(i); }
    std::string progress(int i) { return text(row(i) + "/Progress"); }
    Label& claim(int i) { return get<Label>(row(i) + "/Button_" + std::to_string(i) + "/Text"); }
    // Judged by the blue channel alone: a label with blue at 0.9 or more does not count as yellow.
    bool yellow(int i) { return claim(i).color.b < 0.9f; }
    // Reads the file anew on each call, so it shows what was really written and not what is in
    // memory. If reading or decoding fails, the test is marked as failed and gets an empty record
    // to go on with.
    SaveRecord saved() {
        std::string error;
        auto bytes = readWholeFile(SaveState::savePath(), error);
        auto data = bytes ? decodeGameData(*bytes, &error) : std::nullopt;
        EXPECT_TRUE(data) << error;
        return data ? *data : SaveRecord();
    }
};

TEST_F(AchievementsTest, KillsFillTheFirstTierAndTheSecondFollowsWhileTheTabIsOpen) {
    const struct {
        int kills;
        const char* first;
        const char* second;
        bool secondReached;
    } cases[] = {{4, "4/5", "4/10", false}, {5, "5/5", "5/10", false}, {12, "5/5", "10/10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        openHub([&](SaveState& b) { b.achievementTemp[0] = c.kills; });
        // Nothing is copied or marked while the tab is closed.
        frames(3);
        EXPECT_EQ(base().achievementTemp[9], 0);
        EXPECT_FALSE(base().achievementStatus[0]);
        press("Achievements");
        EXPECT_EQ(progress(0), c.first);
        EXPECT_EQ(progress(9), c.second);
        // The counter keeps the full number while the text stops at the target: 12 kills are
        // stored as 12 but shown as 5/5 and 10/10.
        EXPECT_EQ(base().achievementTemp[9], c.kills);
        EXPECT_EQ(base().achievementStatus[0], c.kills >= 5);
        EXPECT_EQ(base().achievementStatus[9], c.secondReached);
        EXPECT_EQ(yellow(0), c.kills >= 5);
        EXPECT_EQ(yellow(9), c.secondReached);
        EXPECT_EQ(saved().GetAchievementStatus(), base().achievementStatus);
        EXPECT_EQ(saved().GetAchievementTemp(), base().achievementTemp);
    }
    // Every other achievement starts at nothing, out of its own target.
    for (int i = 0; i < 18; ++i) {
        // These two rows still hold the 12 kills of the last case.
        if (i == 0 || i == 9) continue;
        EXPECT_EQ(progress(i), "0/" + std::to_string(kTargets[i])) << i;
    }
}

TEST_F(AchievementsTest, CollectingPaysOnceAndOnlyWhenReached) {
    openHub([](SaveState& b) {
        b.achievementTemp[0] = 5;
        b.achievementTemp[3] = 9;
        b.inGameGold = 40;
    });
    press("Achievements");
    press("Button_3");  // 9 of 10 red stones: nothing
    EXPECT_EQ(base().inGameGold, 40);
    EXPECT_TRUE(shown("Canvas/AchievementMenu"));
    EXPECT_FALSE(base().achievementBuyStatus[3]);

    press("Button_0");
    // The reward of 100 is added to the 40 from the save. Paying also closes the tab and opens the
    // gift window.
    EXPECT_EQ(base().inGameGold, 140);
    EXPECT_TRUE(base().achievementBuyStatus[0]);
    EXPECT_EQ(saved().GetAchievementBuyStatus(), base().achievementBuyStatus);
    EXPECT_EQ(saved().GetInGameGold(), 140);
    EXPECT_FALSE(shown("Canvas/AchievementMenu"));
    EXPECT_TRUE(shown("Canvas/AchieveGiftMenu"));
    press("AchieveGiftClose");
    EXPECT_FALSE(shown("Canvas/AchieveGiftMenu"));
    EXPECT_FALSE(shown("Canvas/AchieveController"));

    press("Achievements");
    // A collected achievement loses both its label and its colour, which sets it apart from one
    // that has not been reached and still says "Collect".
    EXPECT_EQ(claim(0).text, "");
    EXPECT_FALSE(yellow(0));
    EXPECT_EQ(claim(3).text, "Collect");
    // The second press pays nothing, and the tab staying open shows that no gift was given.
    press("Button_0");
    EXPECT_EQ(base().inGameGold, 140);
    EXPECT_TRUE(shown("Canvas/AchievementMenu"));
}

TEST_F(AchievementsTest, UpgradesAndShoppingReachTheirAchievements) {
    openHub([](SaveState& b) {
        b.itemRedStone = 1000;
        b.inGameGold = 1000;
    });
    press("PlayerUpgrade");
    press("UpgradeWarrior");
    press("PlayerClose");
    press("Achievements");
    // One upgrade meets achievement 7, whose target is 1, but is only half of achievement 16,
    // whose target is 2.
    EXPECT_TRUE(base().achievementStatus[7]);
    EXPECT_FALSE(base().achievementStatus[16]);
    EXPECT_EQ(progress(16), "1/2");
    press("AchievementClose");

    press("PlayerUpgrade");
    seconds(0.2);
    press("UpgradeWarrior");
    press("PlayerClose");
    // Ten keys bought and sold again: the counter keeps the purchases.
    press("Shop");
    for (int i = 0; i < 10; ++i) {
        press("BuyKey");
        press("SellKey");
    }
    // Gold is back at 1000: buying and selling cancel out, and the two upgrades took no gold.
    EXPECT_EQ(base().inGameGold, 1000);
    press("ShopClose");
    press("Achievements");
    EXPECT_TRUE(base().achievementStatus[16]);
    EXPECT_EQ(progress(16), "2/2");
    EXPECT_TRUE(base().achievementStatus[5]);
    EXPECT_EQ(progress(5), "10/10");
    // The same ten purchases also count towards the second tier, which needs 20.
    EXPECT_EQ(progress(14), "10/20");
}

TEST_F(AchievementsTest, TheOpenTabWritesTheFileOnlyInFramesThatChangeSomething) {
    openHub([](SaveState& b) { b.achievementTemp[4] = 9; });
    press("Achievements");  // the second tier takes the 9 eggs: one write
    // Writes are counted because saving identical data again would not show in the file. Only the
    // difference from this value matters.
    const auto settled = SaveState::saveWrites();
    seconds(2);
    EXPECT_EQ(SaveState::saveWrites(), settled);

    // A purchase made elsewhere while the tab is open (saved by the shop) ...
    base().achievementTemp[4] = 10;
    // This save is the first of the two writes expected below. The open tab adds the second when
    // it handles the new counter.
    base().Save();
    frames(1);
    // ... is copied and marked reached in one frame, and written once.
    EXPECT_EQ(SaveState::saveWrites(), settled + 2);
    EXPECT_TRUE(base().achievementStatus[4]);
    EXPECT_EQ(saved().GetAchievementTemp()[13], 10);
    EXPECT_TRUE(saved().GetAchievementStatus()[4]);
    // Thirty more frames without a change must not write again.
    frames(30);
    EXPECT_EQ(SaveState::saveWrites(), settled + 2);
}

}  // namespace
}  // namespace eb
