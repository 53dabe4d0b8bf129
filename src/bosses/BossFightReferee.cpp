/*
 * Times the boss fight and handles its win once. Each update first lets FightOutcome look for the
 * win, then either adds to the timer or, in the frame where isFinisBoss turns true, reports the
 * time, has the reward screen pay it and starts two delayed steps. winUnhandled, armed in start,
 * keeps later frames from repeating this.
 */
#include "bosses/BossFightReferee.h"

#include <spdlog/spdlog.h>

#include "bosses/BossRewardScreen.h"
#include "game/MenuActions.h"
#include "game/RunHooks.h"
#include "game/WarriorLink.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void BossFightReferee::awake() {
    FightOutcome::awake();
    if (!instance) instance = gameObject().getComponentRef<BossFightReferee>();
}

void BossFightReferee::start() {
    winUnhandled = true;
    gameFinishTime = 0.0f;
}

void BossFightReferee::update() {
    // A dead warrior ends the update here, so the timer stops and no win is looked for.
    if (WarriorLink::isDead()) return;
    // Runs before the timer line, so the frame that finds the win adds no time.
    FightOutcome::update();
    // The frame time is 0 while paused (the interface stops the clock), so pauses cost nothing.
    if (!isFinisBoss) gameFinishTime += Time::deltaTime();
    if (isFinisBoss && winUnhandled) {
        winUnhandled = false;
        RunHooks::tellRunFinished(gameFinishTime);
        // The reward screen is paid while t_Finish is still waiting to be shown; its own start
        // then finds the win already paid.
        if (BossRewardScreen* reward =
                t_Finish ? t_Finish->getComponent<BossRewardScreen>() : nullptr)
            reward->payWin(gameFinishTime);
        else
            spdlog::error("BossFightReferee: no reward screen (t_Finish) to pay the win");
        // Both waits begin at the win, so the reward screen opens 2.35 - 1.0 = 1.35 seconds after
        // the panel is hidden.
        startRoutine(hidePanelAfterWin());
        startRoutine(openRewardAfterWin());
    }
    if (playerLevelAndName && SaveState::instance)
        playerLevelAndName->text =
            levelAndName(SaveState::instance->playerUpLevel, SaveState::instance->gameName);
}

Routine BossFightReferee::hidePanelAfterWin() {
    co_await wait(kHidePanelSeconds);
    setShown(t_Panel, false);
}

Routine BossFightReferee::openRewardAfterWin() {
    co_await wait(kOpenRewardSeconds);
    setShown(t_Finish, true);
}

void BossFightReferee::describe(ComponentRegistry& r) {
    r.add<BossFightReferee>("BossFightReferee")
        .field("isFinisBoss", &BossFightReferee::isFinisBoss)
        .field("t_Finish", &BossFightReferee::t_Finish)
        .field("t_Panel", &BossFightReferee::t_Panel)
        .field("playerLevelAndName", &BossFightReferee::playerLevelAndName);
}

}  // namespace eb
