/*
 * A routine raises one flag for the length of the slow moment, and each frame's update turns that
 * flag into the global time scale, except while the level is paused.
 */
#include "player/FinishSlowMotion.h"

#include "game/RunHooks.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

void FinishSlowMotion::start() {
    startRoutine(slowForAMoment());
}

Routine FinishSlowMotion::slowForAMoment() {
    slowingDown_ = true;
    co_await wait(kSlowSeconds);
    slowingDown_ = false;
}

void FinishSlowMotion::update() {
    if (RunHooks::isLevelPaused()) return;
    Time::setTimeScale(slowingDown_ ? kSlowScale : 1.0f);
}

void FinishSlowMotion::describe(ComponentRegistry& r) {
    r.add<FinishSlowMotion>("FinishSlowMotion").order(FinishSlowMotion::kExecutionOrder);
}

}  // namespace eb
