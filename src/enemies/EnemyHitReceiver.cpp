#include "enemies/EnemyHitReceiver.h"

#include "game/Tags.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void EnemyHitReceiver::onTriggerEnter(BoxCollider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kWarriorStrike) isPlayerAttack = true;
    if (tag == tags::kPetStrike) isPetAttack = true;
    if (tag == tags::kSkillStrike) isSkillAttack = true;
    if (tag == tags::kGround) isAttackGround = true;
}

void EnemyHitReceiver::onTriggerExit(BoxCollider2D& /*other*/) {
    // Any ending contact clears it, even while the ground contact itself goes on.
    isAttackGround = false;
}

void EnemyHitReceiver::describe(ComponentRegistry& r) {
    r.add<EnemyHitReceiver>("EnemyHitReceiver");
}

}  // namespace eb
