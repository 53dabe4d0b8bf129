/*
 * Fires volleys on a countdown, while a routine holds the animator's "fireOpen" on for
 * kOpenSeconds.
 */
#include "objects/Obs_fire.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

namespace eb {

void Obs_fire::awake() {
    anim = getComponent<Animator>();
}

void Obs_fire::update() {
    leftTime -= Time::deltaTime();
    if (leftTime >= 0.0f) return;
    // Runs before the shots and apart from them, so the animation plays even without a fireBall
    // template.
    startRoutine(CloseFire());
    if (forwardUp) Shoot({0.0f, 1.0f});
    if (forwardLeft) Shoot({-1.0f, 0.0f});
    if (forwardRight) Shoot({1.0f, 0.0f});
    if (forwardDown) Shoot({0.0f, -1.0f});
    // Restarts from the full period, dropping any overshoot of the last frame.
    leftTime = kVolleySeconds;
}

void Obs_fire::Shoot(Vec2 direction) {
    if (!fireBall) return;
    GameObject& ball = instantiate(*fireBall, transform().position() + direction * kMuzzle,
                                   transform().rotation());
    // A ball without a rigid body still appears, but gets no impulse.
    if (auto* body = ball.getComponent<Rigidbody2D>()) body->addImpulse(direction * kImpulse);
}

Routine Obs_fire::CloseFire() {
    if (anim) anim->setBool("fireOpen", true);
    co_await wait(kOpenSeconds);
    if (anim) anim->setBool("fireOpen", false);
}

}  // namespace eb
