#include "objects/TimedRemoval.h"

#include "platform/Engine.h"

namespace eb {

void TimedRemoval::start() {
    startRoutine(DestroyObject());
}

Routine TimedRemoval::DestroyObject() {
    co_await wait(destroyTimer);
    destroy(gameObject());
}

}  // namespace eb
