/*
 * Runs time at kSlowScale from start() until the kSlowSeconds wait ends, then at 1, leaving the
 * scale alone during a level pause.
 */
#include "player/Slow.h"

#include "platform/Engine.h"
#include "player/RunHooks.h"

namespace eb {

void Slow::start() {
    startRoutine(SlowMoment());
}

Routine Slow::SlowMoment() {
    dieStopStatus = true;
    co_await wait(kSlowSeconds);
    dieStopStatus = false;
}

void Slow::update() {
    if (RunHooks::isLevelPaused()) return;
    Time::setTimeScale(dieStopStatus ? kSlowScale : 1.0f);
}

}  // namespace eb
