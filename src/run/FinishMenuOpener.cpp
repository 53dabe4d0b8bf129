/*
 * Reads from the saved state which kind of run was won, waits the matching delay in a routine and
 * then shows the finish menu.
 */
#include "run/FinishMenuOpener.h"

#include "game/MenuActions.h"
#include "platform/Audio.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void FinishMenuOpener::start() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // Any other status opens no menu, though the tune below still plays. Without a saved state
    // neither happens.
    if (base->goGameStatus == kGoLevel)
        startRoutine(openFinishMenuAfterDelay(kLevelDelay));
    else if (base->goGameStatus == kGoBoss)
        startRoutine(openFinishMenuAfterDelay(kBossDelay));
    if (auto* tune = getComponent<AudioSource>()) {
        tune->setVolume(base->gameEffect);
        tune->play();
    }
}

Routine FinishMenuOpener::openFinishMenuAfterDelay(double delay) {
    co_await wait(delay);
    setShown(finishMenu, true);
}

void FinishMenuOpener::describe(ComponentRegistry& r) {
    r.add<FinishMenuOpener>("FinishMenuOpener").field("finishMenu", &FinishMenuOpener::finishMenu);
}

}  // namespace eb
