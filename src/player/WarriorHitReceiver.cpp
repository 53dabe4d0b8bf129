#include "player/WarriorHitReceiver.h"

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "player/Player.h"

namespace eb {

void WarriorHitReceiver::onTriggerEnter(BoxCollider2D& other) {
    Player* p = Player::instance.get();
    if (!p) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == "SAttack") {
        if (!p->dieContiuneStatus) p->isSpawnAttack = true;
    } else if (tag == "BAttack") {
        p->isBossAttack = true;
    } else if (tag == "BAttackObj") {
        p->isBossAttackObj = true;
    } else if (tag == "Obstacle") {
        if (!p->dieContiuneStatus) p->isObstacleAttack = true;
    } else if (tag == "KeyObject") {
        p->isGKeyBool = true;
    } else if (tag == "Bottom") {
        p->isDieBottom = true;
        destroy(other.gameObject());
    }
}

void WarriorHitReceiver::onTriggerExit(BoxCollider2D& /*other*/) {
    if (Player* p = Player::instance.get()) p->isBossAttackObj = false;
}

}  // namespace eb
