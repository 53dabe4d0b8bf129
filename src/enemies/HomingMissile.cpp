/*
 * Steers an object at the warrior each frame and ends it with one burst. Two paths lead to
 * startBurst, a touch of the player tag and the lifetime routine begun in start, and bursting_
 * lets only the first through. The chase goes on during the burst delay, so the effect appears
 * wherever the object has got to by then.
 */
#include "enemies/HomingMissile.h"

#include <cmath>

#include "game/Tags.h"
#include "game/WarriorLink.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void HomingMissile::start() {
    startRoutine(burstWhenSpent());
}

void HomingMissile::update() {
    if (GameObject* w = WarriorLink::find()) warrior_ = w->ref();
    GameObject* w = warrior_.get();
    if (!w) return;
    const Vec2 from = transform().position();
    const Vec2 to = w->transform().position();
    transform().setPosition(Vec2::moveTowards(from, to, kSpeed * Time::deltaTime()));
    // The bolt points where it flies.
    const Vec2 d = to - from;
    // Within 0.0001 units of the target the direction means nothing, so the old rotation stays.
    // Otherwise radians become degrees: d = (0, 1) gives 90.
    if (d.lengthSquared() > 1e-8f) transform().setRotation(std::atan2(d.y, d.x) / kDegToRad);
}

void HomingMissile::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag == tags::kPlayer) startBurst();
}

void HomingMissile::startBurst() {
    // Every burst waits as long, so the first one started is the one that counts.
    if (bursting_) return;
    bursting_ = true;
    startRoutine(burstAfterDelay());
}

Routine HomingMissile::burstWhenSpent() {
    co_await wait(kLifetime);
    startBurst();
}

Routine HomingMissile::burstAfterDelay() {
    co_await wait(kBurstSeconds);
    if (effect_02) instantiate(*effect_02, transform().position(), transform().rotation());
    destroy(gameObject());
}

void HomingMissile::describe(ComponentRegistry& r) {
    r.add<HomingMissile>("HomingMissile").field("effect_02", &HomingMissile::effect_02);
}

}  // namespace eb
