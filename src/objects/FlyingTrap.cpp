/*
 * Moves the object by setting its position each frame, and lets the first touch of the warrior
 * start a routine that bursts and removes it.
 */
#include "objects/FlyingTrap.h"

#include <cmath>
#include <numbers>

#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void FlyingTrap::update() {
    // The rotation is in degrees, while cos and sin take radians. At 90 degrees with isRight on, a
    // frame of 0.02 s moves the trap 0.2 units up.
    const float radians = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
    const float step = kSpeed * Time::deltaTime() * (isRight ? 1.0f : -1.0f);
    transform().setPosition(transform().position() +
                            Vec2{std::cos(radians) * step, std::sin(radians) * step});
}

void FlyingTrap::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != tags::kPlayer || bursting_) return;
    bursting_ = true;  // one burst, however many touches follow
    startRoutine(burstAfterTouch());
}

Routine FlyingTrap::burstAfterTouch() {
    // The update keeps flying during the wait, so the burst comes about 1 unit past the touch (10
    // units/s for 0.1 s).
    co_await wait(kBurstDelay);
    if (burstEffect) instantiate(*burstEffect, transform().position(), transform().rotation());
    destroy(gameObject());
}

void FlyingTrap::describe(ComponentRegistry& r) {
    r.add<FlyingTrap>("FlyingTrap")
        .field("isRight", &FlyingTrap::isRight)
        .field("burstEffect", &FlyingTrap::burstEffect);
}

}  // namespace eb
