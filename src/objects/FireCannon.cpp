/*
 * Counts a timer down each frame and, once it falls below zero, opens the jaws through a routine,
 * shoots in the enabled directions and refills the timer. The routine closes the jaws later while
 * the countdown goes on.
 */
#include "objects/FireCannon.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void FireCannon::awake() {
    anim = getComponent<Animator>();
    leftTime = volleySeconds;
}

void FireCannon::update() {
    leftTime -= Time::deltaTime();
    if (leftTime >= 0.0f) return;
    startRoutine(openJawsForASecond());
    if (forwardUp) shoot({0.0f, 1.0f});
    if (forwardLeft) shoot({-1.0f, 0.0f});
    if (forwardRight) shoot({1.0f, 0.0f});
    if (forwardDown) shoot({0.0f, -1.0f});
    // The overshoot is dropped: from 0.01 a frame of 0.03 ends at -0.02, and the next volley still
    // waits a full volleySeconds from here.
    leftTime = volleySeconds;
}

void FireCannon::shoot(Vec2 direction) {
    if (!fireBall) return;
    GameObject& ball = instantiate(*fireBall, transform().position() + direction * kMuzzle,
                                   transform().rotation());
    if (auto* body = ball.getComponent<Rigidbody2D>()) body->addImpulse(direction * kImpulse);
}

// Each volley starts its own routine, so with volleySeconds below kOpenSeconds an earlier one
// would close the jaws during a later volley.
Routine FireCannon::openJawsForASecond() {
    if (anim) anim->setBool("fireOpen", true);
    co_await wait(kOpenSeconds);
    if (anim) anim->setBool("fireOpen", false);
}

void FireCannon::describe(ComponentRegistry& r) {
    r.add<FireCannon>("FireCannon")
        .field("fireBall", &FireCannon::fireBall)
        .field("forwardUp", &FireCannon::forwardUp)
        .field("forwardLeft", &FireCannon::forwardLeft)
        .field("forwardRight", &FireCannon::forwardRight)
        .field("forwardDown", &FireCannon::forwardDown)
        .field("volleySeconds", &FireCannon::volleySeconds);
}

}  // namespace eb
