/*
 * Starts a routine that waits, copies the effect at each offset and then removes the object.
 */
#include "objects/DelayedBurst.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

void DelayedBurst::start() {
    startRoutine(burstAfterTimer());
}

Routine DelayedBurst::burstAfterTimer() {
    co_await wait(destroyTimer);
    if (destroyEffect) {
        // Read after the wait, so an object that has moved bursts where it is now. Offsets are not
        // rotated: from (2, 1), offset (0.5, 0) gives (2.5, 1).
        Vec2 at = transform().position();
        float rotation = transform().rotation();
        for (Vec2 offset : posParticle) instantiate(*destroyEffect, at + offset, rotation);
    }
    destroy(gameObject());
}

void DelayedBurst::describe(ComponentRegistry& r) {
    r.add<DelayedBurst>("DelayedBurst")
        .field("destroyTimer", &DelayedBurst::destroyTimer)
        .field("destroyEffect", &DelayedBurst::destroyEffect)
        .field("posParticle", &DelayedBurst::posParticle);
}

}  // namespace eb
