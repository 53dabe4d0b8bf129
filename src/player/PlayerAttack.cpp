// The warrior's attacks, skills and potions: the ground combo with its lunge, the air strike,
// the three skills with their hold, and the two potions drunk from the skill bar.
#include "game/Movement.h"
#include "game/Combat.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "player/Player.h"
#include "player/PlayerRules.h"
#include "player/SkillBar.h"
#include "state/SaveState.h"

namespace eb {

// One call may start a strike, then may close the combo, then applies the lunge. Starts are gated
// by Time::time(), while the combo's timeout is measured on the level clock, so values of the two
// must not be mixed.
void Player::attack() {
    const float now = Time::timeSinceLevelLoad();
    if (fireHeld_ && Time::time() > nextAttackTime_ && !wallSliding_ && !castingSkill_) {
        animFloat("pRun", 0.0f);
        lastAttackTime_ = now;
        startRoutine(ShowHitBox(_aHitCollider, 0.0, kStrikeHitSeconds));
        if (isGrounded) {
            comboStep_ = comboStep_ < 3 ? comboStep_ + 1 : 1;
            startComboStrike();
            nextAttackTime_ = Time::time() + attackRateTime;
        } else {
            play(attackClip);
            dashing_ = false;  // an air strike ends a dash at once
            animBool("pSpeed", false);
            airAttacking_ = true;
            animBool("pJAttack", true);
            startRoutine(ShowHitBox(_aSlashHit, 0.0, kSlashSeconds));
            startRoutine(ShowHitBox(_aSlash_04, 0.0, kSlashSeconds));
            startRoutine(endAirAttack());
            // With the default rate of 0.35 the next attack waits 0.35 * 2 = 0.7 seconds, by which
            // time endAirAttack() has lowered the air attack's flags.
            nextAttackTime_ = Time::time() + attackRateTime * kAirAttackRateFactor;
        }
        attacking_ = true;
    }
    // The fire button stays down between strikes, so holding it runs 1, 2, 3, 1 ...
    if (now - lastAttackTime_ > iReturnTime && attacking_ && !dashing_) {
        animTrigger("pIdle");
        comboStep_ = 0;
        attacking_ = false;
    }
    // The lunge runs on every call while the combo stands at 1 or 3, not just when the strike
    // starts. At 3 units per second, strike 1 followed by strike 2 after 0.35 seconds carries the
    // warrior about 1.05 units.
    if (comboStep_ == 1 || comboStep_ == 3) moveX(kLungeSpeed * Time::deltaTime() * facing());
}

// Expects attack() to have advanced comboStep_ already, and picks the slash, trigger and sound
// from it.
void Player::startComboStrike() {
    ObjRef slash;
    const char* trigger = nullptr;
    const std::string* clip = &attackClip;
    switch (comboStep_) {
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
        // Without a place in the combo there is no trigger to fire, so this leaves before the null
        // pointer reaches animTrigger().
        default:
            return;
    }
    startRoutine(ShowHitBox(_aSlashHit, 0.0, kSlashSeconds));
    startRoutine(ShowHitBox(slash, 0.0, kSlashSeconds));
    animTrigger(trigger);
    play(*clip);
}

Routine Player::endAirAttack() {
    co_await wait(kJumpAttackSeconds);
    animBool("pJAttack", false);
    airAttacking_ = false;
    attacking_ = false;
    // An air strike does not advance the combo, so a place left from the ground is cleared here:
    // the lunge stops and the next ground strike is number 1.
    comboStep_ = 0;
}

// At most one skill starts per step; a request waits while the warrior clings to a wall.
void Player::castSkills() {
    SkillBar* bar = SkillBar::instance.get();
    if (!bar) return;
    bool* requests[3] = {&bar->skill1Requested, &bar->skill2Requested, &bar->skill3Requested};
    for (int i = 0; i < 3; ++i) {
        // castSkill() raises castingSkill_ inside this loop, so the lowest number wins. With
        // requests 1 and 3 both up, 1 is cast and 3 stays raised until endSkill() lowers the flag.
        if (*requests[i] && skillsAllowed && !castingSkill_) {
            *requests[i] = false;
            castSkill(i + 1);
        }
    }
}

// `skill` must be 1 to 3, as it indexes the tables unchecked. What is switched on here is undone
// by endSkill(), so the two must change together.
void Player::castSkill(int skill) {
    static const char* const kParams[3] = {"pSkill_01", "pSkill_02", "pSkill_03"};
    const std::string* clips[3] = {&skill01Clip, &skill02Clip, &skill03Clip};
    ObjRef effects[3] = {pSkill_01, pSkill_02, pSkill_03};
    ObjRef boxes[3] = {pSkillColl01, pSkillColl02, pSkillColl03};
    int i = skill - 1;

    play(*clips[i]);
    castingSkill_ = true;
    // Skill 1 on the ground is left free because its forward impulse has to carry the warrior.
    bool hold = skill != 1 || !isGrounded;
    if (skill == 1) {
        skillsAllowed = true;
        if (isGrounded && body_) body_->addImpulse({kSkillImpulse * facing(), 0.0f});
        if (_aSlash_01) _aSlash_01->setActive(true);
    }
    if (hold) {
        holdingSkill_ = true;
        holdPosition_ = position();
    }
    animBool(kParams[i], true);
    if (effects[i]) effects[i]->setActive(true);
    startRoutine(ShowHitBox(boxes[i], 0.0, kSkillHitSeconds));
    startRoutine(endSkill(skill));
}

Routine Player::endSkill(int skill) {
    static const char* const kParams[3] = {"pSkill_01", "pSkill_02", "pSkill_03"};
    co_await wait(kSkillSeconds);
    // Gravity is restored after every skill, held or not. holdingSkill_ falls with no wait in
    // between, so holdSkill() cannot set the hold's gravity again.
    if (body_) body_->setGravityScale(warriorMovement().gravityScale);
    castingSkill_ = false;
    holdingSkill_ = false;
    animBool(kParams[skill - 1], false);
    ObjRef effect = skill == 1 ? pSkill_01 : skill == 2 ? pSkill_02 : pSkill_03;
    if (effect) effect->setActive(false);
    if (skill == 1 && _aSlash_01) _aSlash_01->setActive(false);
}

void Player::drinkPotions() {
    SkillBar* bar = SkillBar::instance.get();
    SaveState* base = SaveState::instance.get();
    if (!bar || !base) return;
    // The request alone is not enough: the bar must also report the potion as cooling, and until
    // it does the request stays raised.
    if (bar->healthPotionCooling && healthPotionRequested) {
        float healed = curHealth + PlayerRules::potionHeal(base->playerHealth);
        // The sum is capped at the saved maximum: a heal of 30 at 80 of 100 gives 110, which is
        // cut to 100.
        curHealth = healed > base->playerHealth ? base->playerHealth : healed;
        showHealth();
        startRoutine(ShowHitBox(_buffHealth, 0.0, kBuffSeconds));
        healthPotionRequested = false;
    }
    if (bar->attackPotionCooling && attackPotionRequested) {
        // The bonus is worked out from playerDamage, not from the running total, so a second
        // potion adds to the first without compounding it.
        base->atkSkillTemp += PlayerRules::potionAttackBonus(base->playerDamage);
        base->Save();
        startRoutine(ShowHitBox(_buffAtk, 0.0, kBuffSeconds));
        attackPotionRequested = false;
    }
}

// Skills 2 and 3, and skill 1 in the air, hold the warrior at its height.
void Player::holdSkill() {
    if (!holdingSkill_) return;
    if (body_) body_->setGravityScale(kHoldGravity);
    Vec2 p = position();
    // Only the height is pinned, to the value stored when the skill was cast; the current x is
    // kept, so sideways movement goes on.
    setPosition({p.x, holdPosition_.y});
}

}  // namespace eb
