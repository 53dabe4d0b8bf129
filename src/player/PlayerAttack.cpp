// The warrior's attacks, skills and potions: the ground combo with its lunge, the air strike,
// the three skills with their hold, and the two potions drunk from the skill bar.
#include "objects/Combat.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "player/Player.h"
#include "player/PlayerRules.h"
#include "player/SkillBar.h"
#include "state/SaveState.h"

namespace eb {

void Player::Attack() {
    cTime_01 = Time::timeSinceLevelLoad();
    if (isFire_Btn && Time::time() > attackRate && !isWallBool && !isSkill) {
        animFloat("pRun", 0.0f);
        cTime_02 = Time::timeSinceLevelLoad();
        startRoutine(ShowHitBox(_aHitCollider, 0.0, kStrikeHitSeconds));  // AHitClose
        if (isGrounded) {
            cNumber = cNumber < 3 ? cNumber + 1 : 1;
            ComboSet();
            attackRate = Time::time() + attackRateTime;
        } else {
            play(attackClip);
            pSpeedBool = false;  // an air strike ends a dash at once
            animBool("pSpeed", false);
            jAttackBool = true;
            animBool("pJAttack", true);
            startRoutine(ShowHitBox(_aSlashHit, 0.0, kSlashSeconds));  // AttackSlashHit_01
            startRoutine(ShowHitBox(_aSlash_04, 0.0, kSlashSeconds));  // AttackSlash_04
            startRoutine(JumpAttackFalse());
            attackRate = Time::time() + attackRateTime * kAirAttackRateFactor;
        }
        aIdleBool = true;
    }
    // The fire button stays down between strikes, so holding it runs 1, 2, 3, 1 ...
    if (cTime_01 - cTime_02 > iReturnTime && aIdleBool && !pSpeedBool) {
        animTrigger("pIdle");
        cNumber = 0;
        aIdleBool = false;
    }
    if (cNumber == 1 || cNumber == 3) moveX(kLungeSpeed * Time::deltaTime() * facing());
}

void Player::ComboSet() {
    ObjRef slash;
    const char* trigger = nullptr;
    const std::string* clip = &attackClip;
    switch (cNumber) {
        case 1:
            slash = _aSlash_01;
            trigger = "pAttack_01";
            break;
        case 2:
            slash = _aSlash_02;
            trigger = "pAttack_02";
            break;
        case 3:
            slash = _aSlash_03;
            trigger = "pAttack_03";
            clip = &lastAttackClip;
            break;
        default:
            return;
    }
    startRoutine(ShowHitBox(_aSlashHit, 0.0, kSlashSeconds));  // AttackSlashHit_01
    startRoutine(ShowHitBox(slash, 0.0, kSlashSeconds));       // AttackSlash_0N
    animTrigger(trigger);
    play(*clip);
}

Routine Player::JumpAttackFalse() {
    co_await wait(kJumpAttackSeconds);
    animBool("pJAttack", false);
    jAttackBool = false;
    aIdleBool = false;
    cNumber = 0;
}

// At most one skill starts per step; a request waits while the warrior clings to a wall.
void Player::CastSkills() {
    SkillBar* bar = SkillBar::instance.get();
    if (!bar) return;
    bool* requests[3] = {&bar->preesBtnSkill01, &bar->preesBtnSkill02, &bar->preesBtnSkill03};
    for (int i = 0; i < 3; ++i) {
        if (*requests[i] && isSkillPlayer && !isSkill) {
            *requests[i] = false;
            CastSkill(i + 1);
        }
    }
}

void Player::CastSkill(int skill) {
    static const char* const kParams[3] = {"pSkill_01", "pSkill_02", "pSkill_03"};
    const std::string* clips[3] = {&skill01Clip, &skill02Clip, &skill03Clip};
    ObjRef effects[3] = {pSkill_01, pSkill_02, pSkill_03};
    ObjRef boxes[3] = {pSkillColl01, pSkillColl02, pSkillColl03};
    int i = skill - 1;

    play(*clips[i]);
    isSkill = true;
    bool hold = skill != 1 || !isGrounded;
    if (skill == 1) {
        isSkillPlayer = true;
        if (isGrounded && myRB) myRB->addImpulse({kSkillImpulse * facing(), 0.0f});
        if (_aSlash_01) _aSlash_01->setActive(true);
    }
    if (hold) {
        isWaitSkill = true;
        isWaitPosition = position();
    }
    animBool(kParams[i], true);
    if (effects[i]) effects[i]->setActive(true);
    startRoutine(ShowHitBox(boxes[i], 0.0, kSkillHitSeconds));  // CloseSkill0NCollider
    startRoutine(CloseSkill(skill));
}

Routine Player::CloseSkill(int skill) {
    static const char* const kParams[3] = {"pSkill_01", "pSkill_02", "pSkill_03"};
    co_await wait(kSkillSeconds);
    if (myRB) myRB->setGravityScale(kNormalGravity);
    isSkill = false;
    isWaitSkill = false;
    animBool(kParams[skill - 1], false);
    ObjRef effect = skill == 1 ? pSkill_01 : skill == 2 ? pSkill_02 : pSkill_03;
    if (effect) effect->setActive(false);
    if (skill == 1 && _aSlash_01) _aSlash_01->setActive(false);
}

void Player::DrinkPotions() {
    SkillBar* bar = SkillBar::instance.get();
    SaveState* base = SaveState::instance.get();
    if (!bar || !base) return;
    if (bar->healthSkillBool && healthUseBool) {
        float healed = curHealth + PlayerRules::potionHeal(base->playerHealth);
        curHealth = healed > base->playerHealth ? base->playerHealth : healed;
        ShowHealth();
        startRoutine(ShowHitBox(_buffHealth, 0.0, kBuffSeconds));  // CloseBHealth
        healthUseBool = false;
    }
    if (bar->atkSkillBool && atkUseBool) {
        base->atkSkillTemp += PlayerRules::potionAttackBonus(base->playerDamage);
        base->Save();
        startRoutine(ShowHitBox(_buffAtk, 0.0, kBuffSeconds));  // CloseBAtk
        atkUseBool = false;
    }
}

// Skills 2 and 3, and skill 1 in the air, hold the warrior at its height.
void Player::HoldSkill() {
    if (!isWaitSkill) return;
    if (myRB) myRB->setGravityScale(kHoldGravity);
    Vec2 p = position();
    setPosition({p.x, isWaitPosition.y});
}

}  // namespace eb
