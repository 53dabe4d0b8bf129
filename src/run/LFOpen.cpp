/*
 * Opens `finishMenu` after a delay that depends on whether `goGameStatus` is `kGoLevel` or
 * `kGoBoss`, while the attached sound starts at once; with no `Base`, neither happens.
 */
#include "run/LFOpen.h"

#include "flow/MenuHelpers.h"
#include "platform/Audio.h"
#include "state/Base.h"

namespace eb {

void LFOpen::start() {
    Base* base = Base::instance.get();
    if (!base) return;
    if (base->goGameStatus == kGoLevel)
        startRoutine(OpenFinishMenu(kLevelDelay));
    else if (base->goGameStatus == kGoBoss)
        startRoutine(OpenFinishMenu(kBossDelay));
    if (auto* tune = getComponent<AudioSource>()) {
        tune->setVolume(base->gameEffect);
        tune->play();
    }
}

Routine LFOpen::OpenFinishMenu(double delay) {
    co_await wait(delay);
    setShown(finishMenu, true);
}

}  // namespace eb
