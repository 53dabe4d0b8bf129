/*
 * Destroys the whole game object that carries it, not the component alone, after a routine begun
 * in start has waited destroyTimer seconds.
 */
#include "objects/TimedRemoval.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

void TimedRemoval::start() {
    startRoutine(removeAfterTimer());
}

Routine TimedRemoval::removeAfterTimer() {
    co_await wait(destroyTimer);
    destroy(gameObject());
}

void TimedRemoval::describe(ComponentRegistry& r) {
    r.add<TimedRemoval>("TimedRemoval").field("destroyTimer", &TimedRemoval::destroyTimer);
}

}  // namespace eb
