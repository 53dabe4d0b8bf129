/*
 * Keeps an object's facing in the sign of its horizontal scale and times the hit boxes of strikes.
 */
#include "game/Combat.h"

#include <cmath>

namespace eb {

float facingOf(const GameObject& object) {
    return object.transform().localScale().x < 0.0f ? -1.0f : 1.0f;
}

void face(GameObject& object, float direction) {
    // Zero has no sign to follow, so the object keeps its facing.
    if (direction == 0.0f) return;
    Vec2 s = object.transform().localScale();
    // A scale of -2 with direction 1 becomes 2.
    float x = std::fabs(s.x) * (direction < 0.0f ? -1.0f : 1.0f);
    if (x != s.x) object.transform().setLocalScale({x, s.y});
}

Routine ShowHitBox(ObjRef box, double delay, double duration) {
    if (box) box->setActive(false);
    if (delay > 0.0) co_await wait(delay);
    // The box can be destroyed during a wait, so it is tested again after each one.
    if (!box) co_return;
    box->setActive(true);
    co_await wait(duration);
    if (box) box->setActive(false);
}

}  // namespace eb
