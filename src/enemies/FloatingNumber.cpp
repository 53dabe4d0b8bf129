/*
 * Moves, fades and removes a short-lived label. The rise runs in update, while the fade runs in
 * two chained routines begun by start, so neither waits for the other.
 */
#include "enemies/FloatingNumber.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/UI.h"

namespace eb {

void FloatingNumber::start() {
    startRoutine(fadeAfterDelay());
}

void FloatingNumber::update() {
    Vec2 p = transform().localPosition();
    transform().setLocalPosition({p.x, p.y + kRiseSpeed * Time::deltaTime()});
    // The first request decides: removal two seconds after the first frame.
    if (!removalRequested_) {
        removalRequested_ = true;
        destroy(gameObject(), kLifetime);
    }
}

Routine FloatingNumber::fadeAfterDelay() {
    co_await wait(kFadeDelay);
    startRoutine(fade());
}

Routine FloatingNumber::fade() {
    float t = 0.0f;
    while (t < kFadeDuration) {
        // Alpha falls linearly: 0.25 seconds into the fade it is 0.75. The label is looked up
        // again each frame, so a missing one only skips the write.
        if (WorldLabel* l = label()) l->color.a = 1.0f - t / kFadeDuration;
        t += Time::deltaTime();
        co_await nextFrame();
    }
}

WorldLabel* FloatingNumber::label() const {
    return gameObject().getComponentInChildren<WorldLabel>(true);
}

void FloatingNumber::describe(ComponentRegistry& r) {
    r.add<FloatingNumber>("FloatingNumber");
}

}  // namespace eb
