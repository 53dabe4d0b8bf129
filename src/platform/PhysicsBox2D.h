#pragma once
// What the physics code shares with Box2D inside the platform layer; nothing outside
// src/platform includes this (Physics.h names Box2D's types without its header).

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/Physics.h"

namespace eb {

// Box2D asserts (and aborts, release builds too) on a number that is not finite. Whatever a
// content file or a game fault hands the physics is held to a finite value within the world
// first, and said once in the log.
inline float physicsNumber(float v) {
    if (std::isfinite(v) && std::fabs(v) <= PhysicsWorld::kWorldLimit) return v;
    static bool told = false;
    if (!told) {
        told = true;
        spdlog::error("physics was given {} (the world spans at most {} units); held within it", v,
                      PhysicsWorld::kWorldLimit);
    }
    return std::isnan(v) ? 0.0f
                         : std::clamp(v, -PhysicsWorld::kWorldLimit, PhysicsWorld::kWorldLimit);
}
inline b2Vec2 toB2(Vec2 v) {
    return {physicsNumber(v.x), physicsNumber(v.y)};
}

// Sets a dynamic body's mass from its solid colliders (see Physics.cpp).
void settleMass(b2Body* body);

}  // namespace eb
