/*
 * Removes its object kLifetime seconds after start, using a waiting routine.
 */
#include "objects/Destroy.h"

#include "platform/Engine.h"

namespace eb {

void Destroy::start() {
    startRoutine(DestroyObject());
}

Routine Destroy::DestroyObject() {
    co_await wait(kLifetime);
    destroy(gameObject());
}

}  // namespace eb
