/*
 * Runs a level's menus from the state in `Base`. `start` fills the labels, skill covers, sliders
 * and map picture once, then a timed routine swaps the start panels. After that `update` derives
 * the time scale from `pauseStatus` on each frame, so the menu methods steer the clock through
 * that flag. Buttons that leave the scene go through `leaveTo`, and those that change gold, the
 * shop flag or the reward flag save `Base` themselves.
 */
#include "run/GPMenu.h"

#include <fmt/format.h>

#include "flow/MenuHelpers.h"
#include "platform/Engine.h"
#include "state/Base.h"
#include "state/Counters.h"

namespace eb {

void GPMenu::awake() {
    if (!instance) instance = gameObject().getComponentRef<GPMenu>();
}

void GPMenu::start() {
    // Tried again here in case `instance` is still empty; an instance already set is never
    // replaced.
    if (!instance) instance = gameObject().getComponentRef<GPMenu>();
    Base* base = Base::instance.get();
    if (!base) return;

    std::string name = levelAndName(base->playerUpLevel, base->gameName);
    for (const Ref<Label>& label : {playerLevelAndName, playerLevelAndName01, playerLevelAndName02})
        if (label) label->text = name;

    playerLvlNumber = base->playerUpLevel;
    setShown(gmSkill_02N, playerLvlNumber < kSkill2Level);
    setShown(gmSkill_03N, playerLvlNumber < kSkill3Level);

    // The stored index counts from 0 and the labels from 1, so index 4 reads "5 / 24" and "5-24".
    // The saturating sum keeps a huge index from wrapping to a negative number.
    const int level = saturatingSum(base->currentLevelNumber, 1);
    if (levelNumberPause) levelNumberPause->text = fmt::format("{} / 24", level);
    if (levelNumber) levelNumber->text = fmt::format("{}-24", level);

    showVolumes(gSoundSlider, gEffectSlider);
    startRoutine(StartPanel());

    // An index outside `levelMap` leaves the map pictures as they are.
    if (base->currentLevelNumber >= 0 && base->currentLevelNumber < int(levelMap.size()))
        setShown(levelMap[std::size_t(base->currentLevelNumber)], true);
}

Routine GPMenu::StartPanel() {
    co_await wait(kStartPanelSeconds);
    setShown(_cPanel, true);
    // `Base` is looked up again because this runs after the wait, long after the check in `start`.
    // Only level index 0 gets the controls notice.
    if (Base::instance && Base::instance->currentLevelNumber == 0)
        setShown(_gameButtonInfoMenu, true);
    setShown(_sPanel, false);
}

void GPMenu::update() {
    if (Base::instance && Base::instance->rewardGiveGoldBool) setShown(giveRewardObject, true);
    Time::setTimeScale(pauseStatus ? 0.0f : 1.0f);
}

// Looks at `activeInHierarchy`, so a menu that is active under a hidden parent does not count as
// shown.
bool GPMenu::runOver() const {
    auto shown = [](const ObjRef& o) { return o && o->activeInHierarchy(); };
    return shown(_finishMenu) || shown(_restartMenu);
}

void GPMenu::PauseKey() {
    if (pauseStatus)
        ClosePauseMenu();
    else
        OpenPauseMenu();
}

void GPMenu::OpenPauseMenu() {
    // Over the finish or restart screen a pause would only freeze it behind the menu.
    if (runOver()) return;
    pauseStatus = true;
    setShown(_pauseMenu, true);
}

void GPMenu::ClosePauseMenu() {
    pauseStatus = false;
    setShown(_pauseMenu, false);
}

void GPMenu::VolumeGameSound() {
    saveGameSound(gSoundSlider);
}

void GPMenu::VolumeGameEffect() {
    saveGameEffect(gEffectSlider);
}

void GPMenu::OpenLevelMap() {
    setShown(levelMapMenu, true);
}

void GPMenu::CloseLevelMap() {
    setShown(levelMapMenu, false);
}

void GPMenu::CloseStartNoticeMenu() {
    setShown(_gameButtonInfoMenu, false);
}

void GPMenu::leaveTo(const char* scene) {
    // The flag has to go down along with the time scale: if it stayed up, the next `update` would
    // set the scale back to 0.
    pauseStatus = false;
    Time::setTimeScale(1.0f);
    loadScene(scene);
}

void GPMenu::GamePublic() {
    leaveTo("PUBLIC");
}

void GPMenu::GameReplay() {
    leaveTo("LOAD");
}

void GPMenu::GameRestart() {
    leaveTo("LOAD");
}

void GPMenu::GameNext() {
    // The scene is left only when `payStamina` returns true; otherwise the player stays on the
    // current menu.
    if (payStamina(_noticeStamina)) leaveTo("LOAD");
}

void GPMenu::ShortFinish() {
    Base* base = Base::instance.get();
    if (!base) return;
    // A balance equal to the price is refused too, so a paid finish leaves at least 1 gold.
    if (base->inGameGold <= kShortFinishPrice) {
        setShown(_noticeGoldMenu, true);
        return;
    }
    base->inGameGold -= kShortFinishPrice;
    base->Save();
    setShown(_restartMenu, false);
    setShown(_finishMenu, true);
}

void GPMenu::GoShopMenu() {
    if (Base* base = Base::instance.get()) {
        // Stored and saved before the scene change, so the request is already in `Base` when the
        // next scene starts.
        base->openMenuShop = kOpenShopAtHubStart;
        base->Save();
    }
    leaveTo("PUBLIC");
}

void GPMenu::CloseNoticeStamina() {
    setShown(_noticeStamina, false);
}

void GPMenu::CloseNoticeGoldMenu() {
    setShown(_noticeGoldMenu, false);
}

void GPMenu::GiveRewardClose() {
    setShown(giveRewardObject, false);
    if (Base* base = Base::instance.get()) {
        // Without this reset the next `update` would show the reward object again straight after
        // it was closed.
        base->rewardGiveGoldBool = false;
        base->Save();
    }
}

}  // namespace eb
