#include "player/WarriorHitReceiver.h"

#include "game/Tags.h"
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
        p->struckByBoss = true;
    } else if (tag == tags::kBossThrown) {
        p->hitByThrownObject = true;
    } else if (tag == tags::kObstacle) {
        if (!p->revivalProtection) p->hitByTrap = true;
    } else if (tag == tags::kKey) {
        p->keyPickedUp = true;
    } else if (tag == tags::kFallOut) {
        // The zone stays for the whole run, so that a warrior revived after a fall that falls
        // again dies again; the fall moves the warrior out of it, so one touch is one fall.
        p->enteredFallOutZone = true;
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
