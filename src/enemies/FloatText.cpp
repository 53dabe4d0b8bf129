/*
 * Makes a label drift upward while two routines, run one after the other, leave its colour alone
 * for a while and then fade it out.
 */
#include "enemies/FloatText.h"

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eb {

void FloatText::start() {
    startRoutine(FadeDelay());
}

void FloatText::update() {
    Vec2 p = transform().localPosition();
    transform().setLocalPosition({p.x, p.y + kRiseSpeed * Time::deltaTime()});
    // The first request decides: removal two seconds after the first frame.
    if (!removalRequested_) {
        removalRequested_ = true;
        destroy(gameObject(), kLifetime);
    }
}

Routine FloatText::FadeDelay() {
    co_await wait(kFadeDelay);
    startRoutine(Fade());
}

Routine FloatText::Fade() {
    float t = 0.0f;
    while (t < kFadeDuration) {
        // Written before t advances, so the first frame of the fade still has alpha 1; a missing
        // label is skipped.
        if (WorldLabel* l = label()) l->color.a = 1.0f - t / kFadeDuration;
        t += Time::deltaTime();
        co_await nextFrame();
    }
}

WorldLabel* FloatText::label() const {
    return gameObject().getComponentInChildren<WorldLabel>(true);
}

}  // namespace eb
