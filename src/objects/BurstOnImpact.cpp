#include "objects/BurstOnImpact.h"

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace eb {

void BurstOnImpact::onTriggerEnter(BoxCollider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Ground")
        Burst(kGroundBurst);
    else if (tag == "Player" && burstOnWarrior)
        Burst(kPlayerBurst);
}

void BurstOnImpact::Burst(Vec2 offset) {
    if (destroyEffect)
        instantiate(*destroyEffect, transform().position() + offset, transform().rotation());
    destroy(gameObject());
}

}  // namespace eb
