/*
 * Sorts trigger contacts by the other object's tag and records them as flags on the current
 * Player. It applies no damage itself, and contacts with other tags, or without a Player, are
 * ignored.
 */
#include "player/WarriorHitReceiver.h"

#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "player/Player.h"

namespace eb {

void WarriorHitReceiver::onTriggerEnter(BoxCollider2D& other) {
    Player* p = Player::instance.get();
    if (!p) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::kEnemyStrike) {
        if (!p->revivalProtection) p->struckByEnemy = true;
    } else if (tag == tags::kBossStrike) {
        // Raised even during revivalProtection, which is tested only for enemy strikes and
        // obstacles.
        p->struckByBoss = true;
    } else if (tag == tags::kBossThrown) {
        p->hitByThrownObject = true;
    } else if (tag == tags::kObstacle) {
        if (!p->revivalProtection) p->hitByTrap = true;
    } else if (tag == tags::kKey) {
        p->keyPickedUp = true;
    } else if (tag == tags::kFallOut) {
        p->enteredFallOutZone = true;
        destroy(other.gameObject());
    }
}

void WarriorHitReceiver::onTriggerExit(BoxCollider2D& /*other*/) {
    // The other flags are not lowered by this class; they stay raised after the contact ends.
    if (Player* p = Player::instance.get()) p->hitByThrownObject = false;
}

void WarriorHitReceiver::describe(ComponentRegistry& r) {
    r.add<WarriorHitReceiver>("WarriorHitReceiver");
}

}  // namespace eb
