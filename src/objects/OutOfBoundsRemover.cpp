/*
 * Works out a grown box once at the start and tests the object's position against it each frame,
 * while a routine removes the object after a set time whether or not there is a box.
 */
#include "objects/OutOfBoundsRemover.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"

namespace eb {

void OutOfBoundsRemover::start() {
    // Started before the early return below, so an object without bounds still gets its time
    // limit.
    startRoutine(removeWhenSpent());
    GameObject* bounds = currentScene().find(kBoundsName);
    BoxCollider2D* box = bounds ? bounds->getComponent<BoxCollider2D>() : nullptr;
    if (!box) return;
    const Transform& t = box->transform();
    const Vec2 centre = t.transformPoint(box->offset);
    const Vec2 scale = t.lossyScale();
    // A mirrored box has a negative scale, and fabs keeps its half size positive: size 40, scale
    // -1 and margin 4 give 24.
    const Vec2 half{std::fabs(box->size.x * scale.x) / 2.0f + margin,
                    std::fabs(box->size.y * scale.y) / 2.0f + margin};
    min_ = centre - half;
    max_ = centre + half;
    hasBounds_ = true;
}

void OutOfBoundsRemover::update() {
    if (!hasBounds_) return;
    const Vec2 p = transform().position();
    if (p.x < min_.x || p.x > max_.x || p.y < min_.y || p.y > max_.y) destroy(gameObject());
}

Routine OutOfBoundsRemover::removeWhenSpent() {
    co_await wait(maxSeconds);
    destroy(gameObject());
}

void OutOfBoundsRemover::describe(ComponentRegistry& r) {
    r.add<OutOfBoundsRemover>("OutOfBoundsRemover")
        .field("margin", &OutOfBoundsRemover::margin)
        .field("maxSeconds", &OutOfBoundsRemover::maxSeconds);
}

}  // namespace eb
