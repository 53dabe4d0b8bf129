// The warrior's ray probes: ground below, wall in front, and a target in front for the pet.
#include <cmath>
#include <string>

#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "player/Player.h"

namespace eb {

namespace {
bool isGroundTag(const std::string& tag) {
    return tag == tags::kGround || tag == tags::kObstacle || tag == tags::kPlatform;
}
}  // namespace

void Player::probeGround() {
    PhysicsWorld& physics = currentScene().physics();
    const float* offsets = facing() < 0.0f ? kGroundRayLeft : kGroundRayRight;
    float down = transform().localScale().y < 0.0f ? 1.0f : -1.0f;
    Vec2 origin = position();
    for (int i = 0; i < 3; ++i) {
        RaycastHit hit = physics.raycast({origin.x + offsets[i], origin.y}, {0.0f, down},
                                         kGroundRayLength, groundMask_);
        if (hit && isGroundTag(hit.object->tag)) {
            isGrounded = true;
            return;
        }
    }
    isGrounded = false;
}

void Player::probeWall() {
    PhysicsWorld& physics = currentScene().physics();
    Vec2 origin = position();
    for (float height : kWallRayHeights) {
        RaycastHit hit = physics.raycast({origin.x, origin.y + height}, {facing(), 0.0f},
                                         kWallRayLength, wallMask_);
        if (hit && hit.object->tag == tags::kGround) {
            isWall = true;
            return;
        }
    }
    isWall = false;
}

// A hit with another tag leaves the flag as it was: a target seen before still counts.
void Player::probePetTarget() {
    Vec2 origin = position();
    RaycastHit hit = currentScene().physics().raycast({origin.x, origin.y + kPetRayHeight},
                                                      {facing(), 0.0f}, kPetRayLength, petMask_);
    if (!hit) {
        petTargetAhead = false;
        return;
    }
    const std::string& tag = hit.object->tag;
    if (tag == tags::kEnemy || tag == tags::kBoss) petTargetAhead = true;
}

}  // namespace eb
