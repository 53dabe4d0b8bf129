/*
 * Drives the hub scene through a fixture that opens scenes, presses buttons by name and lets
 * frames or seconds pass, then reads back panels, labels and the save. A test usually puts its
 * starting values into the save with withSave before open("PUBLIC"), because the hub takes them up
 * when it starts. To show that a change was stored and does not live only in the hub, several
 * tests then open "SaveOnly" and read base() again. Daily gift tests also move the services'
 * clock, which is separate from the scene seconds that time the rate prompt.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "flow/SceneFixture.h"
#include "flow/Settings.h"
#include "platform/Audio.h"

namespace eb {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

struct HubTest : test::SceneFixture {
    void advanceClock(std::chrono::system_clock::duration d) { engine.services().clock.advance(d); }
    std::string waitingText() { return text("Canvas/DailyGiftClose/Window/DailyDiffText"); }
    // Leads to one of two panels: DailyGiftOpen when the gift is due, DailyGiftClose with the
    // waiting text when it is not. The caller closes that panel before trying again.
    void takeDailyGift() {
        press("Daily");
        press("DailyTake");
    }
};

TEST_F(HubTest, StartingTheHubResetsRoutingAndTheClock) {
    withSave([](SaveState& b) {
        b.goGameStatus = 1;
        b.voteBool = true;
    });
    // Time is stopped before the scene opens, so the scale of 1 checked below can only come from
    // the hub's own start.
    engine.setTimeScale(0.0f);
    open("PUBLIC");
    EXPECT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(base().goGameStatus, 0);
    open("SaveOnly");
    EXPECT_EQ(base().goGameStatus, 0);
}

TEST_F(HubTest, TheShopWishSurvivesOneHubStartUntilTheShopIsClosed) {
    // The value 2 makes the hub open its shop at start. Closing the shop turns it into 1, so the
    // second start leaves the shop shut.
    withSave([](SaveState& b) { b.openMenuShop = 2; });
    open("PUBLIC");
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
    press("ShopClose");
    EXPECT_FALSE(shown("Canvas/ShopMenu"));
    EXPECT_EQ(base().openMenuShop, 1);
    open("PUBLIC");
    EXPECT_FALSE(shown("Canvas/ShopMenu"));
}

TEST_F(HubTest, DailyGiftComesTwelveHoursAfterTheLastOne) {
    open("PUBLIC");
    int gold = base().inGameGold;

    // One minute short of the limit. The expected texts here and in the next test fit 12 minus the
    // elapsed hours, with the fraction cut off: 11 h 59 min counts as 11, which leaves 1.
    advanceClock(hours(11) + minutes(59));
    takeDailyGift();
    EXPECT_FALSE(shown("Canvas/DailyMenu"));
    EXPECT_TRUE(shown("Canvas/DailyGiftClose"));
    EXPECT_EQ(waitingText(), "You can get your award after 1 hours");
    EXPECT_EQ(base().inGameGold, gold);
    press("DailyGiftCloseClose");

    // Now exactly twelve hours have passed, and the limit itself already counts as due.
    advanceClock(minutes(1));
    takeDailyGift();
    EXPECT_TRUE(shown("Canvas/DailyGiftOpen"));
    EXPECT_EQ(base().inGameGold, gold + 300);
    press("DailyGiftOpenClose");

    // The next one counts from now, and the gift is on file.
    takeDailyGift();
    EXPECT_EQ(waitingText(), "You can get your award after 12 hours");
    open("SaveOnly");
    EXPECT_EQ(base().inGameGold, gold + 300);
}

TEST_F(HubTest, AClockSetBackBeforeTheLastGiftWaitsTwelveHoursOrMore) {
    open("PUBLIC");
    int gold = base().inGameGold;
    // Elapsed time is now minus 30 minutes, which cuts to 0 and shows 12. Three hours further back
    // makes minus 3 h 30 min, which cuts to minus 3 and shows 15.
    advanceClock(-minutes(30));
    takeDailyGift();
    EXPECT_EQ(waitingText(), "You can get your award after 12 hours");
    press("DailyGiftCloseClose");
    advanceClock(-hours(3));
    takeDailyGift();
    EXPECT_EQ(waitingText(), "You can get your award after 15 hours");
    EXPECT_EQ(base().inGameGold, gold);
}

TEST_F(HubTest, TheRateLinkPaysOnceAndOpensTheStorePageEveryTime) {
    open("PUBLIC");
    int gold = base().inGameGold;
    press("Rate");
    press("VoteRate");
    // The panel stays open after the first press, so the link can be followed again: the page
    // opens a second time but the 500 gold is not paid twice.
    press("VoteRate");
    EXPECT_EQ(base().inGameGold, gold + 500);
    EXPECT_TRUE(base().voteBool);
    std::string page = settingText("gamePageUrl");
    // Without this check a missing address could go unnoticed, since two empty strings would also
    // match the list below.
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(engine.services().openedUrls(), (std::vector<std::string>{page, page}));

    press("MoreApps");
    EXPECT_EQ(engine.services().openedUrls().back(), settingText("makerPageUrl"));
}

TEST_F(HubTest, TheRatePromptComesTwoSecondsAfterStartUntilTheLinkIsFollowed) {
    open("PUBLIC");
    // The two waits stop at 1.9 and 2.1 seconds, just either side of the two-second mark.
    seconds(1.9);
    EXPECT_FALSE(shown("Canvas/VoteMenu"));
    seconds(0.2);
    EXPECT_TRUE(shown("Canvas/VoteMenu"));
    press("VoteRate");
    press("VoteClose");

    open("PUBLIC");
    // Well past the two seconds, so a prompt that was merely late would show up here.
    seconds(3);
    EXPECT_FALSE(shown("Canvas/VoteMenu"));
}

TEST_F(HubTest, NameLabelsFallBackToWarrior) {
    struct Case {
        const char* typed;
        const char* label;
        const char* hint;
    };
    const Case cases[] = {
        {"Kai", "Lv.3 Kai", "Kai"},
        {"Warrior", "Lv.3 Warrior", "Warrior"},
        {"", "Lv.3 Warrior", "Warrior"},
    };
    withSave([](SaveState& b) { b.playerUpLevel = 3; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open("PUBLIC");
        press("Config");
        press("ConfigName");
        EXPECT_FALSE(shown("Canvas/ConfigMenu"));
        // The text is queued as input, so it must be in place before NameOk is pressed.
        engine.ui().queueText("NameEntry", c.typed);
        press("NameOk");
        EXPECT_FALSE(shown("Canvas/NameMenu"));
        // The save keeps exactly what was typed, even an empty name; only the labels and the hint
        // fall back. Comparing with an optional also tells an empty name from one never set.
        EXPECT_EQ(base().gameName, std::optional<std::string>(c.typed));
        open("PUBLIC");
        EXPECT_EQ(text("Canvas/ShowGameName"), c.label);
        EXPECT_EQ(text("Canvas/PlayerMenu/Window/ShowGameNameUp"), c.label);
        EXPECT_EQ(get<TextEntry>("Canvas/NameMenu/Window/NameEntry").placeholder, c.hint);
    }
}

TEST_F(HubTest, LevelBarShowsFivePercentPerWarriorLevel) {
    for (int n = 1; n <= 20; ++n) {
        withSave([n](SaveState& b) { b.playerUpLevel = n; });
        open("PUBLIC");
        // At level 7 the label reads "%35" and the bar's x scale is 0.35; level 20 gives "%100"
        // and a full bar.
        EXPECT_EQ(text("Canvas/ShowTextLevelBar"), "%" + std::to_string(5 * n)) << n;
        EXPECT_FLOAT_EQ(find("Canvas/LevelBar")->transform().localScale().x, n / 20.0f) << n;
        EXPECT_FLOAT_EQ(find("Canvas/LevelBar")->transform().localScale().y, 1.0f);
    }
}

TEST_F(HubTest, VolumeSlidersStartFromTheSaveAndSaveEachChange) {
    withSave([](SaveState& b) {
        b.gameSound = 0.25f;
        b.gameEffect = 0.75f;
        b.voteBool = true;
    });
    open("PUBLIC");
    press("Config");
    EXPECT_EQ(get<Slider>("Canvas/ConfigMenu/Window/Volumes/SoundSlider").value, 0.25f);
    EXPECT_EQ(get<Slider>("Canvas/ConfigMenu/Window/Volumes/EffectSlider").value, 0.75f);
    engine.ui().queueSlider("SoundSlider", 0.5f);
    engine.ui().queueSlider("EffectSlider", 0.125f);
    // Queued slider moves take effect when a frame runs, so this must come before the scene is
    // left.
    frames(1);
    open("SaveOnly");
    EXPECT_EQ(base().gameSound, 0.5f);
    EXPECT_EQ(base().gameEffect, 0.125f);
}

TEST_F(HubTest, TabsOpenAndCloseAndTheHubLeadsOn) {
    // With the vote already given, the rate prompt cannot come up by itself while the panels are
    // being checked.
    withSave([](SaveState& b) { b.voteBool = true; });
    open("PUBLIC");
    struct Tab {
        const char* openButton;
        const char* panel;
        const char* closeButton;
    };
    const Tab tabs[] = {
        {"Shop", "Canvas/ShopMenu", "ShopClose"},
        {"PlayerUpgrade", "Canvas/PlayerMenu", "PlayerClose"},
        {"PetUpgrade", "Canvas/PetMenu", "PetClose"},
        {"Config", "Canvas/ConfigMenu", "ConfigClose"},
        {"Codes", "Canvas/CodeMenu", "CodeClose"},
        {"Daily", "Canvas/DailyMenu", "DailyClose"},
        {"Rate", "Canvas/VoteMenu", "VoteClose"},
    };
    for (const Tab& t : tabs) {
        press(t.openButton);
        EXPECT_TRUE(shown(t.panel)) << t.panel;
        press(t.closeButton);
        EXPECT_FALSE(shown(t.panel)) << t.panel;
    }
    // Kept out of the table because this button shows two objects, and both matter.
    press("Achievements");
    EXPECT_TRUE(shown("Canvas/AchievementMenu"));
    EXPECT_TRUE(shown("Canvas/AchieveController"));
    press("AchievementClose");
    EXPECT_FALSE(shown("Canvas/AchieveController"));

    // From an upgrade tab straight to the shop.
    press("PlayerUpgrade");
    press("PlayerToShop");
    EXPECT_FALSE(shown("Canvas/PlayerMenu"));
    EXPECT_TRUE(shown("Canvas/ShopMenu"));
    press("ShopClose");

    // Quitting asks first.
    press("Config");
    press("ConfigExit");
    EXPECT_FALSE(shown("Canvas/ConfigMenu"));
    EXPECT_TRUE(shown("Canvas/ExitMenu"));
    press("ExitNo");
    EXPECT_FALSE(shown("Canvas/ExitMenu"));
    EXPECT_FALSE(engine.services().quitRequested());

    press("LevelMenu");
    // The scene change is not immediate: the hub is still current right after the press and gone
    // within 0.1 seconds.
    EXPECT_EQ(sceneName(), "PUBLIC");
    seconds(0.1);
    EXPECT_EQ(sceneName(), "LEVEL");
}

// The notice of an advert's gold is one component on the hub and in a level: it comes up on
// either screen while the save says it is owed, stays until closed, and closing it is saved.
TEST_F(HubTest, AnAdvertRewardShowsItsNoticeOnEitherScreenUntilClosed) {
    for (const char* scene : {"PUBLIC", "LGAME"}) {
        SCOPED_TRACE(scene);
        withSave([&](SaveState& b) {
            b.rewardGiveGoldBool = true;
            b.voteBool = true;
            // The level scene needs the status that leads into a level, while the hub is opened
            // with 0.
            b.goGameStatus = std::string(scene) == "LGAME" ? kGoLevel : 0;
        });
        open(scene);
        frames(1);
        EXPECT_TRUE(shown("Canvas/RewardNotice/GiveReward"));
        // Opened again without closing the notice, to show that merely displaying it does not
        // clear the flag.
        open(scene);
        frames(1);
        EXPECT_TRUE(shown("Canvas/RewardNotice/GiveReward")) << "it is told again until closed";
        press("GiveRewardClose");
        EXPECT_FALSE(shown("Canvas/RewardNotice/GiveReward"));
        open("SaveOnly");
        EXPECT_FALSE(base().rewardGiveGoldBool);
    }
}

TEST_F(HubTest, ClicksPlayAtTheEffectVolume) {
    withSave([](SaveState& b) {
        // The two volumes differ so that a click played at the wrong one fails the test.
        b.gameSound = 0.2f;
        b.gameEffect = 0.6f;
        b.voteBool = true;
    });
    open("PUBLIC");
    auto& audio = static_cast<SilentAudio&>(engine.audio());
    // Drops whatever was played while the hub opened, leaving only sounds that follow the press.
    audio.played.clear();
    press("Shop");
    // Must be an ASSERT: calling back() on an empty list is undefined, so the test has to stop
    // here.
    ASSERT_FALSE(audio.played.empty());
    EXPECT_EQ(audio.played.back().clip, "click");
    EXPECT_FLOAT_EQ(audio.played.back().volume, 0.6f);
}

}  // namespace
TEST_F(HubTest, TheBackKeyClosesTheTopmostPanelAndThenAsksToExit) {
    withSave([](SaveState& b) { b.voteBool = true; });  // no rate prompt
    open("PUBLIC");
    // Press and release are queued together, so one frame sees a complete tap and each call counts
    // as a single step back.
    auto backKey = [&] {
        engine.input().queueControl("Pause", true);
        engine.input().queueControl("Pause", false);
        frames(1);
    };
    press("Config");
    press("ConfigControls");
    ASSERT_TRUE(shown("Canvas/ControlsMenu"));
    backKey();
    EXPECT_FALSE(shown("Canvas/ControlsMenu"));
    EXPECT_TRUE(shown("Canvas/ConfigMenu"));
    backKey();
    EXPECT_FALSE(shown("Canvas/ConfigMenu"));
    // One tap closes one panel only; the exit question waits for a tap made with no panel open.
    EXPECT_FALSE(shown("Canvas/ExitMenu"));
    backKey();
    EXPECT_TRUE(shown("Canvas/ExitMenu"));
    // A tap on the exit question itself answers no: the panel closes and no quit is requested.
    backKey();
    EXPECT_FALSE(shown("Canvas/ExitMenu"));
    EXPECT_FALSE(engine.services().quitRequested());
}

}  // namespace eb
