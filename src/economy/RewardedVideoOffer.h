#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Catalogue.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// A video advert for 300 gold, at most once in two minutes. It asks the advert service for an
// advert when it starts and after each one is closed, counts the two minutes since the last
// reward down on two labels with its button switched off meanwhile, and pays when the service
// says an advert started here was watched to the end. The payment raises the save state's
// reward notice, which the hub and the level screen show until the player closes it.
// An advert outlives the scene it was started in (it plays on over the next one), and so does
// its reward: it is owed from the moment the advert starts and paid, into the save state of
// whatever scene is shown, the moment the service reports it watched, so a reward the advert
// screen announces is always paid and saved.
// Two variants: "menu" (the hub: its button glows while a video can be asked for) and "game"
// (the level screen: it opens and closes the gold offer panel on request).
class RewardedVideoOffer : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kRewardGold = 300;
    static constexpr std::int64_t kWaitSeconds = 120;  // between two rewards

    std::string variant = "menu";  // "menu" or "game"
    bool advertUnpaid = false;     // an advert was started here and has not paid yet
    Ref<Button> rewardButton;
    ObjRef tabRewardNoConnect;  // notice: no network
    ObjRef tabRewardLoading;    // notice: no advert ready yet, or the two minutes are not over
    Ref<Label> loadingMessage;  // its text: `noVideoText`, or `waitText` and the time left
    std::string noVideoText = shownLater("No video is ready yet");
    std::string waitText = shownLater("The next video comes in");
    ObjRef tabRewardWait;
    ObjRef noticeGold;  // the gold offer panel
    Ref<Label> rewardTimeShow01, rewardTimeShow02;
    ObjRef rewardGoldClip;                // "menu": the button's glow, driven by "Play"
    std::vector<ObjRef> countdownPlates;  // shown while the countdown runs

    void start() override;
    void update() override;

    void ShowAds();
    void tabRewardNoConnectClose();
    void tabRewardWaitClose();
    void tabRewardLoadingClose();
    void tabNoticeGoldMenu();
    void tabNoticeGoldClose();

    // The countdown's reading for whole seconds since the last reward: "mm:ss" of the seconds
    // left, or empty once two minutes have passed.
    static std::string countdownText(std::int64_t secondsSinceReward);

private:
    void RequestAds();
    static void VideoRewarded();
    void VideoClosed();
    // Pays the owed reward into the current save state and saves.
    static void Reward();
    bool isMenu() const { return variant != "game"; }

    std::string id;  // the advert unit identifier
    std::int64_t adsDiffrentTimeMinute = 0;
    std::int64_t adsDiffrentTimeSecond = 0;
    std::int64_t adsDiffrentTimeSecondLast = 0;
};

// The full-screen panel of the built-in advert service: shown while an advert plays, with the
// seconds left and, once it has played to the end, word that the reward is earned. Its close
// button dismisses the advert, watched or not.
class AdvertScreen : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef screen;             // the full-screen panel
    Ref<Label> countdownText;  // seconds left
    ObjRef watchedNote;        // shown once the advert has played to the end

    void update() override;
    void Close();
};

}  // namespace eb
