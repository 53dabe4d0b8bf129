/*
 * Drives the level scene's interface from the save state and one pause flag. awake() publishes the
 * instance and the run hooks, start() fills labels, skill covers and the map picture from the
 * save, and update() then turns the flag into the time scale on each frame and adds up the run's
 * time. The menu buttons either change the flag and the panels or leave the scene through
 * leaveTo(), which restarts the clock before loading. Without a save state the labels and panels
 * stay as the content has them, while the clock still runs.
 */
#include "run/LevelHud.h"

#include <fmt/format.h>

#include "game/Controls.h"
#include "game/MenuActions.h"
#include "game/RunHooks.h"
#include "game/Scenes.h"
#include "game/WarriorLink.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

// The first HUD to wake becomes the instance. The hooks look it up at each call instead of
// capturing this, so with no HUD they answer "not paused" and 0 seconds.
void LevelHud::awake() {
    if (!instance) instance = gameObject().getComponentRef<LevelHud>();
    RunHooks::levelInterfacePaused = [] { return instance && instance->pauseStatus; };
    RunHooks::levelRunSeconds = [] { return instance ? instance->runSeconds() : 0.0; };
}

void LevelHud::start() {
    if (!instance) instance = gameObject().getComponentRef<LevelHud>();
    SaveState* base = SaveState::instance.get();
    if (!base) return;

    std::string name = levelAndName(base->playerUpLevel, base->gameName);
    for (const Ref<Label>& label : {playerLevelAndName, playerLevelAndName01, playerLevelAndName02})
        if (label) label->text = name;

    // The covers lie over locked skills, so each is shown below its skill's level and hidden from
    // that level on.
    setShown(gmSkill_02N, base->playerUpLevel < kSkill2Level);
    setShown(gmSkill_03N, base->playerUpLevel < kSkill3Level);

    // The saved number counts from 0, so a saved 4 is shown as level 5. The sum saturates, so even
    // the largest saved value cannot overflow.
    const int level = saturatingSum(base->currentLevelNumber, 1);
    if (levelNumberPause) levelNumberPause->text = fmt::format("{} / {}", level, kLevelCount);
    if (levelNumber) levelNumber->text = fmt::format("{}-{}", level, kLevelCount);

    startRoutine(showControlsAfterDelay());

    // The saved number is used as an index here, so a negative one or one past the pictures marks
    // no level on the map.
    if (base->currentLevelNumber >= 0 && base->currentLevelNumber < int(levelMap.size()))
        setShown(levelMap[std::size_t(base->currentLevelNumber)], true);
}

Routine LevelHud::showControlsAfterDelay() {
    co_await wait(kStartPanelSeconds);
    setShown(_cPanel, true);
    if (SaveState::instance && SaveState::instance->currentLevelNumber == 0)
        setShown(_gameButtonInfoMenu, true);
    setShown(_sPanel, false);
}

void LevelHud::update() {
    // The scale is written on each frame, so a value set elsewhere lasts only until the next
    // update(). To stop the game, change pauseStatus instead.
    Time::setTimeScale(pauseStatus ? 0.0f : 1.0f);
    countRunTime();
}

// The finish is tested before the frame time is added, so the time reported is the one summed up
// to the previous frame. finishTold_ makes the report happen once and freezes runSeconds_ from
// then on.
void LevelHud::countRunTime() {
    if (finishTold_ || WarriorLink::isDead()) return;
    if (RunHooks::isFinishReached()) {
        finishTold_ = true;
        RunHooks::tellRunFinished(runSeconds_);
        return;
    }
    // The frame time is 0 while paused, so pauses cost nothing, as in a boss fight.
    runSeconds_ += Time::deltaTime();
}

bool LevelHud::runOver() const {
    auto shown = [](const ObjRef& o) { return o && o->activeInHierarchy(); };
    return shown(_finishMenu) || shown(_restartMenu);
}

void LevelHud::OpenPauseMenu() {
    // Over the finish or restart screen a pause would only freeze it behind the menu.
    if (runOver()) return;
    pauseStatus = true;
    setShown(_pauseMenu, true);
}

void LevelHud::ClosePauseMenu() {
    pauseStatus = false;
    setShown(_pauseMenu, false);
}

// Sets the scale directly as well as the flag, so the clock already runs when the next scene is
// requested, without waiting for another update().
void LevelHud::resumeClock() {
    pauseStatus = false;
    Time::setTimeScale(1.0f);
}

void LevelHud::leaveTo(const char* scene) {
    resumeClock();
    loadScene(scene);
}

void LevelHud::GamePublic() {
    leaveTo(scenes::kHub);
}

void LevelHud::GameReplay() {
    leaveTo(scenes::kLoading);
}

void LevelHud::GameRestart() {
    leaveTo(scenes::kLoading);
}

// The scene changes only if the stamina was paid; otherwise the player stays on the current menu.
void LevelHud::GameNext() {
    if (payStamina(_noticeStamina)) leaveTo(scenes::kLoading);
}

// Swaps the restart menu for the finish menu once the gold is paid. It leaves finishTold_ alone,
// so reachedFinish() does not turn true through this path.
void LevelHud::ShortFinish() {
    if (!payGold(kShortFinishPrice, _noticeGoldMenu)) return;
    setShown(_restartMenu, false);
    setShown(_finishMenu, true);
}

void LevelHud::GoShopMenu() {
    resumeClock();
    openHubOnShopTab();
}

void LevelHud::describe(ComponentRegistry& r) {
    r.add<LevelHud>("LevelHud")
        .field("playerLevelAndName", &LevelHud::playerLevelAndName)
        .field("playerLevelAndName01", &LevelHud::playerLevelAndName01)
        .field("playerLevelAndName02", &LevelHud::playerLevelAndName02)
        .field("levelNumber", &LevelHud::levelNumber)
        .field("levelNumberPause", &LevelHud::levelNumberPause)
        .field("_sPanel", &LevelHud::_sPanel)
        .field("_cPanel", &LevelHud::_cPanel)
        .field("_gameButtonInfoMenu", &LevelHud::_gameButtonInfoMenu)
        .field("gmSkill_02N", &LevelHud::gmSkill_02N)
        .field("gmSkill_03N", &LevelHud::gmSkill_03N)
        .field("_pauseMenu", &LevelHud::_pauseMenu)
        .field("_finishMenu", &LevelHud::_finishMenu)
        .field("_restartMenu", &LevelHud::_restartMenu)
        .field("_noticeGoldMenu", &LevelHud::_noticeGoldMenu)
        .field("_noticeStamina", &LevelHud::_noticeStamina)
        .field("levelMap", &LevelHud::levelMap)
        .field("levelMapMenu", &LevelHud::levelMapMenu)
        .method("OpenPauseMenu", &LevelHud::OpenPauseMenu)
        .method("ClosePauseMenu", &LevelHud::ClosePauseMenu)
        .shows("OpenLevelMap", &LevelHud::levelMapMenu)
        .hides("CloseLevelMap", &LevelHud::levelMapMenu)
        .hides("CloseStartNoticeMenu", &LevelHud::_gameButtonInfoMenu)
        .method("GamePublic", &LevelHud::GamePublic)
        .method("GameReplay", &LevelHud::GameReplay)
        .method("GameRestart", &LevelHud::GameRestart)
        .method("GameNext", &LevelHud::GameNext)
        .method("ShortFinish", &LevelHud::ShortFinish)
        .method("GoShopMenu", &LevelHud::GoShopMenu)
        .hides("CloseNoticeStamina", &LevelHud::_noticeStamina)
        .hides("CloseNoticeGoldMenu", &LevelHud::_noticeGoldMenu);
}

}  // namespace eb
