/*
 * Offers an advert for gold and guards the wait between rewards. start connects the advert
 * service's two callbacks and loads an advert; ShowAds plays it and marks a reward as owed; the
 * service's reward callback then leads to Reward, which pays, saves and clears the mark. Each
 * update works out the time since the last reward from the save state, and ShowAds relies on that
 * result. AdvertScreen is separate and only displays and closes the built-in service's advert.
 */
#include "economy/RewardedVideoOffer.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <cmath>

#include "flow/Settings.h"
#include "game/MenuActions.h"
#include "platform/Animator.h"
#include "platform/Catalogue.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

namespace {

// Both the stored reward time and the present come from here, so the two can be subtracted.
DateTime localNow() {
    return DateTime::localFromSystem(Engine::current().services().clock.now());
}

// Null when there is no service or when it is of another kind; AdvertScreen then stays hidden and
// its Close does nothing.
SimulatedRewardedVideo* builtInService() {
    return dynamic_cast<SimulatedRewardedVideo*>(Engine::current().services().rewardedVideo.get());
}

void show(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

}  // namespace

std::string RewardedVideoOffer::countdownText(std::int64_t secondsSinceReward) {
    // Whole minutes decide: 119 / 60 is 1 and still counts down, 120 / 60 is 2 and gives the empty
    // text.
    if (secondsSinceReward / 60 > 1) return {};
    // One less than the wait, so the reading runs from 01:59 at 0 seconds to 00:00 at 119. After
    // 45 seconds 74 are left, shown as 01:14.
    const std::int64_t left = kWaitSeconds - 1 - secondsSinceReward;
    return fmt::format("{:02}:{:02}", left / 60, left % 60);
}

void RewardedVideoOffer::start() {
    id = settingText("advertUnitId");
    RewardedVideo* service = Engine::current().services().rewardedVideo.get();
    if (!service) {
        spdlog::error("RewardedVideoOffer: this build has no advert service");
        return;
    }
    // The service outlives the scene. Its reward is paid whichever scene is shown when it
    // comes; a close for a component that is gone does nothing.
    service->onRewarded = [] { VideoRewarded(); };
    // The callback holds this reference beside the bare pointer and tests it first, so the pointer
    // is not used once the owning object is gone.
    ObjRef owner = ownerOf(*this).ref();
    service->onClosed = [owner, this] {
        if (owner) VideoClosed();
    };
    RequestAds();
}

void RewardedVideoOffer::RequestAds() {
    if (RewardedVideo* service = Engine::current().services().rewardedVideo.get())
        service->load(id);
}

void RewardedVideoOffer::VideoRewarded() {
    Reward();
}

void RewardedVideoOffer::VideoClosed() {
    RequestAds();
}

// Static, because it may run when the component that started the advert no longer exists; it uses
// only the service and the current save state.
void RewardedVideoOffer::Reward() {
    RewardedVideo* service = Engine::current().services().rewardedVideo.get();
    // Only an advert that an offer of the game started pays.
    if (!service || !service->rewardOwed) return;
    SaveState* base = SaveState::instance.get();
    if (!base) {
        spdlog::error(
            "RewardedVideoOffer: an advert was watched with no save state; its reward "
            "waits for the next scene");
        return;
    }
    // Restarts the two minutes: update measures from this time, so the button goes off again on
    // the next update.
    base->rewardTime = localNow();
    addSaturating(base->inGameGold, kRewardGold);
    base->rewardGiveGoldBool = true;
    base->Save();
    // Cleared only after the payment is saved, so a second report for the same advert pays
    // nothing. The early return above leaves it set.
    service->rewardOwed = false;
}

void RewardedVideoOffer::update() {
    // Drops this offer's own mark once the service no longer owes the reward; it cannot turn the
    // mark on.
    if (const RewardedVideo* service = Engine::current().services().rewardedVideo.get())
        advertUnpaid = advertUnpaid && service->rewardOwed;
    const SaveState* base = SaveState::instance.get();
    if (!base) return;
    // Whole seconds, cut toward zero; 64-bit, since a clock set far back makes them many.
    const double elapsed = localNow().secondsSince(base->rewardTime);
    adsDiffrentTimeSecond = std::int64_t(std::trunc(elapsed));
    adsDiffrentTimeMinute = adsDiffrentTimeSecond / 60;
    adsDiffrentTimeSecondLast = kWaitSeconds - 1 - adsDiffrentTimeSecond;
    // The same limit as in countdownText, so the text is never empty while counting. A clock set
    // back gives negative seconds, which also count as waiting.
    const bool counting = adsDiffrentTimeMinute <= 1;
    if (counting) {
        const std::string text = countdownText(adsDiffrentTimeSecond);
        show(rewardTimeShow01, text);
        show(rewardTimeShow02, text);
    }
    if (Button* b = rewardButton.get()) b->interactable = !counting;
    for (const ObjRef& plate : countdownPlates) setShown(plate, counting);
    // Only the menu variant drives the glow, which runs exactly while the button can be pressed.
    if (isMenu()) {
        if (GameObject* clip = rewardGoldClip.get()) {
            if (Animator* a = clip->getComponent<Animator>()) a->setBool("Play", !counting);
            clip->setActive(!counting);
        }
    }
}

// Answers a press in one of three ways: the no-network notice, the advert itself, or the loading
// notice with its reason. The first leaves the gold offer panel as it is; the other two hide it.
void RewardedVideoOffer::ShowAds() {
    if (!Engine::current().services().networkReachable) {
        setShown(tabRewardNoConnect, true);
        return;
    }
    RewardedVideo* service = Engine::current().services().rewardedVideo.get();
    // The minutes come from the last update that found a save state. They start at 0, so before
    // such an update the offer counts as still waiting.
    if (service && service->isLoaded() && adsDiffrentTimeMinute >= 2) {
        service->show();
        // The mark on the service is what Reward asks for, and it outlasts this component; the
        // other one is this offer's own record.
        advertUnpaid = service->rewardOwed = true;
        setShown(noticeGold, false);
        return;
    }
    setShown(noticeGold, false);
    if (Label* message = loadingMessage.get())
        message->text = adsDiffrentTimeMinute < 2
                            ? tr(waitText) + " " + countdownText(adsDiffrentTimeSecond)
                            : tr(noVideoText);
    setShown(tabRewardLoading, true);
}

// Closing a notice also closes the gold offer panel behind it, so the player is not returned to
// the offer.
void RewardedVideoOffer::tabRewardNoConnectClose() {
    setShown(tabRewardNoConnect, false);
    setShown(noticeGold, false);
}
void RewardedVideoOffer::tabRewardWaitClose() {
    setShown(tabRewardWait, false);
    setShown(noticeGold, false);
}
void RewardedVideoOffer::tabRewardLoadingClose() {
    setShown(tabRewardLoading, false);
    setShown(noticeGold, false);
}
// The panel calls take effect only in the game variant; any variant text other than "game" counts
// as the menu.
void RewardedVideoOffer::tabNoticeGoldMenu() {
    if (!isMenu()) setShown(noticeGold, true);
}
void RewardedVideoOffer::tabNoticeGoldClose() {
    if (!isMenu()) setShown(noticeGold, false);
}

// Asks the service for its state on each update instead of being told, so the panel follows an
// advert started in an earlier scene too.
void AdvertScreen::update() {
    SimulatedRewardedVideo* service = builtInService();
    const bool playing = service && service->playing();
    setShown(screen, playing);
    if (!playing) return;
    setShown(watchedNote, service->watched());
    // Rounded up, so 4.2 seconds left reads 5 and a part of the last second still reads 1. Once
    // the advert is watched the number gives way to the note.
    if (Label* l = countdownText.get())
        l->text = service->watched() ? std::string()
                                     : std::to_string(int(std::ceil(service->secondsLeft())));
}

void AdvertScreen::Close() {
    if (SimulatedRewardedVideo* service = builtInService()) service->close();
}

void RewardedVideoOffer::describe(ComponentRegistry& r) {
    r.add<RewardedVideoOffer>("RewardedVideoOffer")
        .field("variant", &RewardedVideoOffer::variant)
        .field("rewardButton", &RewardedVideoOffer::rewardButton)
        .field("tabRewardNoConnect", &RewardedVideoOffer::tabRewardNoConnect)
        .field("tabRewardLoading", &RewardedVideoOffer::tabRewardLoading)
        .field("loadingMessage", &RewardedVideoOffer::loadingMessage)
        .field("noVideoText", &RewardedVideoOffer::noVideoText)
        .field("waitText", &RewardedVideoOffer::waitText)
        .field("tabRewardWait", &RewardedVideoOffer::tabRewardWait)
        .field("noticeGold", &RewardedVideoOffer::noticeGold)
        .field("rewardTimeShow01", &RewardedVideoOffer::rewardTimeShow01)
        .field("rewardTimeShow02", &RewardedVideoOffer::rewardTimeShow02)
        .field("rewardGoldClip", &RewardedVideoOffer::rewardGoldClip)
        .field("countdownPlates", &RewardedVideoOffer::countdownPlates)
        .method("ShowAds", &RewardedVideoOffer::ShowAds)
        .method("tabRewardNoConnectClose", &RewardedVideoOffer::tabRewardNoConnectClose)
        .method("tabRewardWaitClose", &RewardedVideoOffer::tabRewardWaitClose)
        .method("tabRewardLoadingClose", &RewardedVideoOffer::tabRewardLoadingClose)
        .method("tabNoticeGoldMenu", &RewardedVideoOffer::tabNoticeGoldMenu)
        .method("tabNoticeGoldClose", &RewardedVideoOffer::tabNoticeGoldClose);
}

void AdvertScreen::describe(ComponentRegistry& r) {
    r.add<AdvertScreen>("AdvertScreen")
        .field("screen", &AdvertScreen::screen)
        .field("countdownText", &AdvertScreen::countdownText)
        .field("watchedNote", &AdvertScreen::watchedNote)
        .method("Close", &AdvertScreen::Close);
}

}  // namespace eb
