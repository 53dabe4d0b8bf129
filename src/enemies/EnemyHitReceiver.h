#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// An enemy's hit receiver: a child trigger that notes which of the warrior's hits touched it
// (strike, pet shot, skill) until the enemy's damage step consumes them, and whether it is
// touching ground, which holds back the recoil impulse.
class EnemyHitReceiver : public Component {
public:
    static void describe(ComponentRegistry& r);

    bool isPlayerAttack = false;  // a "PLAttack" hit box touched, not consumed yet
    bool isPetAttack = false;     // a "PTAttack" shot touched, not consumed yet
    bool isSkillAttack = false;   // a "PLSAttack" hit box touched, not consumed yet
    bool isAttackGround = false;  // touching "Ground"; cleared when any contact ends

    bool anyHit() const { return isPlayerAttack || isPetAttack || isSkillAttack; }

    void onTriggerEnter(BoxCollider2D& other) override;
    void onTriggerExit(BoxCollider2D& other) override;
};

}  // namespace eb
