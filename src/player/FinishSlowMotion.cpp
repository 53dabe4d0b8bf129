/*
 * A routine raises a flag for a fixed wait, and update turns that flag into the time scale on each
 * unpaused frame.
 */
#include "player/FinishSlowMotion.h"

#include "game/RunHooks.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

void FinishSlowMotion::start() {
    startRoutine(SlowMoment());
}

Routine FinishSlowMotion::SlowMoment() {
    dieStopStatus = true;
    co_await wait(kSlowSeconds);
    dieStopStatus = false;
}

void FinishSlowMotion::update() {
    // Writing the scale here would overwrite the one set for the pause.
    if (RunHooks::isLevelPaused()) return;
    Time::setTimeScale(dieStopStatus ? kSlowScale : 1.0f);
}

void FinishSlowMotion::describe(ComponentRegistry& r) {
    r.add<FinishSlowMotion>("FinishSlowMotion").order(FinishSlowMotion::kExecutionOrder);
}

}  // namespace eb
