#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "economy/RewardedVideoOffer.h"
#include "flow/SceneFixture.h"
#include "platform/Services.h"

namespace eb {
namespace {

struct RewardedVideoTest : test::SceneFixture {
    DateTime now() { return DateTime::localFromSystem(engine.services().clock.now()); }
    // The hub, `sinceReward` seconds after the last advert reward.
    void openHub(double sinceReward, int gold = 0) {
        withSave([&](SaveState& b) {
            b.voteBool = true;
            b.inGameGold = gold;
            b.rewardGiveGoldBool = false;
            b.rewardTime = now().addSeconds(-sinceReward);
        });
        open("PUBLIC");
    }
    // The frame after the jump lets the scene read the new time and update its button and texts.
    void clock(int seconds) {
        engine.services().clock.advance(std::chrono::seconds(seconds));
        frames(1);
    }
    bool buttonOn() { return get<Button>("Canvas/FreeGold").interactable; }
    std::string countdown() { return text("Canvas/FreeGoldTimer/Time"); }
    RewardedVideo& service() { return *engine.services().rewardedVideo; }
};

// The text shows 119 minus the seconds passed: after 30 seconds 89 are left, or 01:29. At 120 the
// wait is over and the text is empty. A negative value, as after a clock set back, gives a longer
// wait: 119 + 61 = 180, or 03:00.
TEST(RewardedVideoCountdown, ReadsTheSecondsLeftOfTwoMinutes) {
    const struct {
        long long since;
        const char* text;
    } cases[] = {{0, "01:59"},   {30, "01:29"}, {59, "01:00"},
                 {119, "00:00"}, {120, ""},     {-61, "03:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(RewardedVideoOffer::countdownText(c.since), c.text) << c.since;
}

TEST_F(RewardedVideoTest, TheButtonWaitsTwoMinutesAfterAReward) {
    openHub(0);
    clock(30);
    EXPECT_EQ(countdown(), "01:29");
    EXPECT_EQ(text("Canvas/NoticeGoldMenu/Window/WatchTimer/Time"), "01:29");
    EXPECT_FALSE(buttonOn());
    EXPECT_TRUE(shown("Canvas/FreeGoldTimer"));
    EXPECT_FALSE(shown("Canvas/FreeGold/Glow"));
    // Pressing the switched-off button's twin on the gold notice finds no advert ready.
    press("Shop");
    // Without gold the purchase cannot go through and the gold notice opens, which has its own
    // button for watching.
    base().inGameGold = 0;
    press("BuyKey");
    ASSERT_TRUE(shown("Canvas/NoticeGoldMenu"));
    press("WatchVideo");
    EXPECT_TRUE(shown("Canvas/RewardLoading"));
    EXPECT_FALSE(shown("Canvas/NoticeGoldMenu"));
    press("RewardLoadingClose");
    EXPECT_FALSE(shown("Canvas/RewardLoading"));
    press("ShopClose");

    // 30 + 89 = 119 seconds: the countdown already reads 00:00, but the button stays off until the
    // next second completes the 120.
    clock(89);
    EXPECT_EQ(countdown(), "00:00");
    EXPECT_FALSE(buttonOn());
    clock(1);
    EXPECT_TRUE(buttonOn());
    EXPECT_TRUE(shown("Canvas/FreeGold/Glow"));
    EXPECT_FALSE(shown("Canvas/FreeGoldTimer"));
}

// The gold offer's video cannot play: the notice says whether the two minutes are not over or
// no advert is ready.
TEST_F(RewardedVideoTest, TheNoticeSaysWhyNoVideoPlays) {
    const struct {
        double sinceReward;
        const char* message;
    } cases[] = {{30, "The next video comes in 01:29"}, {600, "No video is ready yet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        openHub(c.sinceReward);  // the built-in service needs a second to load an advert
        press("Shop");
        press("BuyKey");
        ASSERT_TRUE(shown("Canvas/NoticeGoldMenu"));
        press("WatchVideo");
        EXPECT_TRUE(shown("Canvas/RewardLoading"));
        EXPECT_EQ(text("Canvas/RewardLoading/Window/Message"), c.message);
    }
}

TEST_F(RewardedVideoTest, AWatchedAdvertPaysAndTheNoticeStaysUntilClosed) {
    openHub(600, 10);
    seconds(2);  // the built-in service loads its advert
    press("FreeGold");
    EXPECT_TRUE(shown("Canvas/Advert/Screen"));
    EXPECT_EQ(text("Canvas/Advert/Screen/Countdown"), "5");
    EXPECT_FALSE(shown("Canvas/Advert/Screen/Watched"));
    seconds(5.1);
    EXPECT_TRUE(shown("Canvas/Advert/Screen/Watched"));
    EXPECT_EQ(base().inGameGold, 310);
    EXPECT_TRUE(base().rewardGiveGoldBool);
    EXPECT_EQ(base().rewardTime.secondsSince(now()), 0.0);
    press("AdvertClose");
    EXPECT_FALSE(shown("Canvas/Advert/Screen"));
    frames(1);
    EXPECT_TRUE(shown("Canvas/RewardNotice/GiveReward"));
    EXPECT_FALSE(buttonOn());

    // The notice comes back in the next session until it is closed.
    open("PUBLIC");
    EXPECT_TRUE(shown("Canvas/RewardNotice/GiveReward"));
    EXPECT_EQ(base().inGameGold, 310);
    press("GiveRewardClose");
    EXPECT_FALSE(base().rewardGiveGoldBool);
    open("PUBLIC");
    EXPECT_FALSE(shown("Canvas/RewardNotice/GiveReward"));
}

TEST_F(RewardedVideoTest, OnlyAnAdvertStartedHereAndWatchedPays) {
    openHub(600, 10);
    seconds(2);
    // A rewarded event for an advert this screen did not start.
    service().onRewarded();
    EXPECT_EQ(base().inGameGold, 10);

    press("FreeGold");
    seconds(2);
    // Two of the five seconds have passed, so there is neither gold nor a pending notice.
    press("AdvertClose");  // closed before the end: nothing
    EXPECT_FALSE(shown("Canvas/Advert/Screen"));
    EXPECT_EQ(base().inGameGold, 10);
    EXPECT_FALSE(base().rewardGiveGoldBool);
    // The closed advert asked for the next one, which can be watched.
    seconds(2);
    press("FreeGold");
    EXPECT_TRUE(shown("Canvas/Advert/Screen"));
    seconds(5.1);
    press("AdvertClose");
    // One reward in total, 10 + 300, although two adverts were opened and one extra event was
    // raised.
    EXPECT_EQ(base().inGameGold, 310);
}

// An advert plays on over the scene the player goes to; its reward is paid and saved there,
// whichever scene it is, the moment the advert is watched to the end and says so.
TEST_F(RewardedVideoTest, AnAdvertWatchedAfterTheSceneChangedStillPays) {
    for (const char* next : {"LEVEL", "PUBLIC", "LOAD"}) {
        SCOPED_TRACE(next);
        openHub(600, 10);
        seconds(2);
        press("FreeGold");
        ASSERT_TRUE(shown("Canvas/Advert/Screen"));
        seconds(0.2);
        open(next);
        seconds(5.1);
        EXPECT_EQ(base().inGameGold, 310);
        EXPECT_TRUE(base().rewardGiveGoldBool);
        open("SaveOnly");
        EXPECT_EQ(base().inGameGold, 310) << "saved";
        dynamic_cast<SimulatedRewardedVideo&>(service()).close();
    }
}

TEST_F(RewardedVideoTest, WithoutNetworkTheNoNetworkNoticeOpens) {
    // Set before the scene opens, so the network is already gone when the hub starts.
    engine.services().networkReachable = false;
    openHub(600);
    seconds(2);
    press("FreeGold");
    EXPECT_TRUE(shown("Canvas/RewardNoConnect"));
    EXPECT_FALSE(shown("Canvas/Advert/Screen"));
    press("RewardNoConnectClose");
    EXPECT_FALSE(shown("Canvas/RewardNoConnect"));
    EXPECT_EQ(base().inGameGold, 0);
}

}  // namespace
}  // namespace eb
