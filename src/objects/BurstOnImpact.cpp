/*
 * Lets the tag of the touched object choose a burst offset, then leaves the effect there and
 * removes the object; other tags do nothing.
 */
#include "objects/BurstOnImpact.h"

#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void BurstOnImpact::onTriggerEnter(BoxCollider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kGround)
        burst(kGroundBurst);
    else if (tag == tags::kPlayer && burstOnWarrior)
        burst(kPlayerBurst);
}

void BurstOnImpact::burst(Vec2 offset) {
    // The offset is added unrotated: a ground burst from (3, 2) appears at (3, 1.5). Without a
    // template the object still goes.
    if (destroyEffect)
        instantiate(*destroyEffect, transform().position() + offset, transform().rotation());
    destroy(gameObject());
}

void BurstOnImpact::describe(ComponentRegistry& r) {
    r.add<BurstOnImpact>("BurstOnImpact")
        .field("destroyEffect", &BurstOnImpact::destroyEffect)
        .field("burstOnWarrior", &BurstOnImpact::burstOnWarrior);
}

}  // namespace eb
