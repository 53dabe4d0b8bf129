// The warrior's ray probes: ground below, wall in front, and a target in front for the pet.
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "player/Player.h"

namespace eb {

namespace {
bool isGroundTag(const std::string& tag) {
    return tag == "Ground" || tag == "Obstacle" || tag == "SGround";
}
}  // namespace

void Player::VRaycast() {
    PhysicsWorld& physics = currentScene().physics();
    const float* offsets = facing() < 0.0f ? kGroundRayLeft : kGroundRayRight;
    float down = transform().localScale().y < 0.0f ? 1.0f : -1.0f;
    Vec2 origin = position();
    for (int i = 0; i < 3; ++i) {
        disX = offsets[i];
        RaycastHit hit =
            physics.raycast({origin.x + disX, origin.y}, {0.0f, down}, kGroundRayLength, maskVR);
        if (hit && isGroundTag(hit.object->tag)) {
            isGrounded = true;
            return;
        }
    }
    isGrounded = false;
}

void Player::HRaycast() {
    PhysicsWorld& physics = currentScene().physics();
    Vec2 origin = position();
    for (float height : kWallRayHeights) {
        disY = height;
        RaycastHit hit =
            physics.raycast({origin.x, origin.y + disY}, {facing(), 0.0f}, kWallRayLength, maskHR);
        if (hit && hit.object->tag == "Ground") {
            isWall = true;
            return;
        }
    }
    isWall = false;
}

// A hit with another tag leaves the flag as it was: a target seen before still counts.
void Player::ForPetHRaycast() {
    Vec2 origin = position();
    RaycastHit hit = currentScene().physics().raycast({origin.x, origin.y + kPetRayHeight},
                                                      {facing(), 0.0f}, kPetRayLength, maskPet);
    if (!hit) {
        isPetFire = false;
        return;
    }
    const std::string& tag = hit.object->tag;
    if (tag == "Spawn" || tag == "Boss") isPetFire = true;
}

}  // namespace eb
