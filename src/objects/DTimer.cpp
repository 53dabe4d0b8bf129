/*
 * Removes its object once destroyTimer seconds have passed since start.
 */
#include "objects/DTimer.h"

#include "platform/Engine.h"

namespace eb {

void DTimer::start() {
    startRoutine(DestroyObject());
}

Routine DTimer::DestroyObject() {
    co_await wait(destroyTimer);
    destroy(gameObject());
}

}  // namespace eb
