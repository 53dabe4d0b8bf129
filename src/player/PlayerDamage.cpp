// What hurts the warrior and what follows: the four kinds of hit, the red number and the
// health display, death and fall-out, revival for gold, the key count and the level finish.
#include <spdlog/spdlog.h>

#include "game/Combat.h"
#include "game/MenuActions.h"
#include "game/Movement.h"
#include "game/Rumble.h"
#include "game/RunHooks.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "player/Player.h"
#include "player/PlayerRules.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

namespace {
constexpr int kFirstBossRow = 0;  // every boss fight hurts with the first row's damage

// Content references may be left unset, and those are skipped.
void setActive(const ObjRef& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// Does not go through startDying(), so the health is not zeroed here and there is no death rumble.
void Player::fallOut() {
    // A dead body that slides into a pit is only brought back to the start: it died once.
    if (!isDie) startRoutine(playDeath());
    enteredFallOutZone = false;
    Vec2 start = startPositionFor(levelNumber_);
    setPosition(start);
    // Replaces any earlier death position, so a revival after a fall starts from the level's start
    // and not from the pit.
    deathPosition_ = start;
}

void Player::checkLevelFinish() {
    if (RunHooks::isFinishReached()) finishLevel();
}

// checkLevelFinish() calls this each time it finds the finish reached, so it sets fixed values
// only and a repeat leaves the same state.
void Player::finishLevel() {
    isFinish = true;
    dashing_ = false;
    runStopped_ = true;
    setActive(t_Panel, false);
    setActive(slowCollider, true);
    setActive(t_Finish, true);
}

void Player::countKeys() {
    if (keyPickedUp) {
        keyPickedUp = false;
        ++keyCount;
    }
    // The list counts from zero, so two keys show keySprites[1]. With no keys, more than three, or
    // a list too short, the icon stays as it is.
    if (keyCount >= 1 && keyCount <= 3 && keySpriteDefault &&
        std::size_t(keyCount) <= keySprites.size())
        keySpriteDefault->sprite = keySprites[std::size_t(keyCount - 1)];
}

// Each handler tests its own flag, so one step can take several kinds of hit, in this order.
void Player::takeHits() {
    enemyStrike();
    bossStrike();
    thrownObject();
    trapHit();
}

void Player::enemyStrike() {
    if (!struckByEnemy || revivalProtection) return;
    startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
    play(sAttackClip);
    rumbleFor("hit");
    SaveState* base = SaveState::instance.get();
    EnemyStats* table = EnemyStats::instance.get();
    float damage = 0.0f;
    if (base && table && (base->goGameStatus == kGoLevel || base->goGameStatus == kGoBoss)) {
        // The damage table is indexed by level number in a level and by boss number in a boss
        // fight. In any other game status the damage stays 0, yet the flash, sound and rumble
        // still play.
        int row = base->goGameStatus == kGoLevel ? levelNumber_ : bossNumber_;
        damage =
            PlayerRules::enemyStrikeDamage(table->GetSpawnDamageValue(row), base->playerDefense);
    } else if (base && !table) {
        // Logged only when the save state exists but the table does not; without a save state the
        // strike passes silently with 0 damage.
        spdlog::error("Player: no enemy stat table (EnemyStats) in this scene");
    }
    hurt(damage);
    struckByEnemy = false;
}

// Unlike enemyStrike() and trapHit(), this does not look at revivalProtection, so a boss strike
// hurts even just after a revival.
void Player::bossStrike() {
    if (!struckByBoss) return;
    startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
    rumbleFor("bossStrike");
    SaveState* base = SaveState::instance.get();
    BossStats* table = BossStats::instance.get();
    float damage = 0.0f;
    if (base && table)
        damage = PlayerRules::bossStrikeDamage(table->GetBossDamageValue(kFirstBossRow),
                                               base->playerDefense);
    else
        spdlog::error("Player: a boss strike needs the save state and the boss stat table");
    hurt(damage);
    struckByBoss = false;
}

void Player::thrownObject() {
    // A hit inside the waiting time keeps its flag and is taken later. With the default 1 second,
    // after a hit at 10.0 one raised at 10.4 lands once the clock has passed 11.0.
    if (!hitByThrownObject || !(Time::time() > nextThrownHitTime_)) return;
    startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
    rumbleFor("hit");
    SaveState* base = SaveState::instance.get();
    BossStats* table = BossStats::instance.get();
    float damage = 0.0f;
    if (base && table)
        damage = PlayerRules::thrownObjectDamage(table->GetBossDamageValue(kFirstBossRow),
                                                 base->playerDefense);
    else
        spdlog::error("Player: a thrown object needs the save state and the boss stat table");
    hurt(damage);
    hitByThrownObject = false;
    nextThrownHitTime_ = Time::time() + bossObjAttackTimeRate;
}

// Strikes and thrown objects: the number is drawn over the warrior while it lives.
void Player::hurt(float damage) {
    // Exactly zero counts as death: 30 health less 30 damage goes to startDying(), which also
    // lifts a negative result back to 0. The fatal hit draws no number.
    curHealth -= damage;
    if (curHealth > 0.0f)
        showDamage(damage, true);
    else
        startDying();
}

// At a tenth of the maximum or less a trap kills, whatever the clock.
void Player::trapHit() {
    if (!hitByTrap || revivalProtection) return;
    const float damage = PlayerRules::trapDamage(maxHealth);
    // The test is strict. With 100 maximum health each hit takes 10, so nine hits bring a full
    // warrior down to 10, and the tenth kills because 10 is not greater than 10.
    if (curHealth > damage) {
        if (Time::time() > nextTrapHitTime_) {
            if (body_) {
                // Stopping the body first gives the same knock-back whatever speed the warrior
                // came in with.
                body_->setVelocity({0.0f, 0.0f});
                body_->addImpulse({kTrapImpulse * facing(), 0.0f});
            }
            play(obsAttackClip);
            rumbleFor("hit");
            startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
            curHealth -= damage;
            showDamage(damage, false);
            nextTrapHitTime_ = Time::time() + obsAttackTimeRate;
        }
    } else {
        startDying();
    }
    // Lowered even when the clock refused the hit, so a trap touched too early is dropped and not
    // kept for later as a thrown object is.
    hitByTrap = false;
}

// `onTop`: the number is drawn over the warrior (the template itself keeps the setting).
void Player::showDamage(float damage, bool onTop) {
    if (attackFloatTextRed) {
        if (onTop) {
            if (auto* label = attackFloatTextRed->getComponentInChildren<WorldLabel>(true)) {
                // Set on the template before it is instantiated, so that the new number starts out
                // with this layer and order.
                label->sortingLayer = "Player";
                label->order = 1;
            }
        }
        Vec2 offset{transform().localScale().x > 0.0f ? kFloatTextOffset.x : -kFloatTextOffset.x,
                    kFloatTextOffset.y};
        GameObject& number =
            instantiate(*attackFloatTextRed, position() + offset, transform().rotation());
        // The text goes on the new copy only, leaving the template's own text alone.
        if (auto* label = number.getComponentInChildren<WorldLabel>(true))
            label->text = "-" + PlayerRules::shortest(damage);
    }
    showHealth();
}

// The text and the bar use different maxima: the label takes the saved playerHealth, the bar this
// scene's maxHealth. At 45 of 60 the bar's scale is 0.75, and a maximum of zero gives an empty bar
// instead of a division by zero.
void Player::showHealth() {
    SaveState* base = SaveState::instance.get();
    float maximum = base ? base->playerHealth : maxHealth;
    if (_healthText) _healthText->text = PlayerRules::healthLabel(maximum, curHealth);
    const float fraction = maxHealth > 0.0f ? curHealth / maxHealth : 0.0f;
    if (healthBar) {
        Vec2 s = healthBar->transform().localScale();
        healthBar->transform().setLocalScale({fraction, s.y});
    }
}

void Player::startDying() {
    rumbleFor("death");
    curHealth = 0.0f;
    // Recorded before the death impulse can move the body, so a revival returns the warrior to
    // where it was hit.
    deathPosition_ = position();
    startRoutine(playDeath());
}

// Shared by startDying() and fallOut(). The body is switched to its dead state before the first
// wait; the restart menu follows after 0.75 + 1.0 = 1.75 seconds.
Routine Player::playDeath() {
    if (RunHooks::isBossFight()) {
        // A warrior that has beaten the boss can no longer die.
        if (RunHooks::isBossWon()) co_return;
        startRoutine(playDeathSounds());
        animBool("pDie_01", true);
        fireHeld_ = false;
    } else {
        startRoutine(playDeathSounds());
        animBool("pDie_01", true);
    }
    // Raised ahead of the wait, so that a fall during the death animation does not make fallOut()
    // start a second death.
    isDie = true;
    if (body_) {
        body_->addImpulse({0.0f, kDieImpulse});
        body_->setGravityScale(kDeadGravity);
    }
    // The normal collider gives way to dieCollider; ContinueGame() swaps them back.
    if (collider_) collider_->setEnabled(false);
    setActive(dieCollider, true);
    setActive(t_Panel, false);
    co_await wait(kDieFirstSeconds);
    animBool("pDie_01", false);
    animBool("pDie_02", true);
    startRoutine(openRestartMenuLater());
}

// A routine of its own, so the 0.5 seconds between the sounds run alongside the animation's wait
// and do not lengthen it.
Routine Player::playDeathSounds() {
    play(dieClip01);
    co_await wait(kDieClipGap);
    play(dieClip02);
}

Routine Player::openRestartMenuLater() {
    co_await wait(kRestartMenuDelay);
    setActive(t_Restart, true);
}

void Player::ContinueGame() {
    SaveState* base = SaveState::instance.get();
    // The save state is tested first, so no gold is taken when it is absent, and nothing below
    // runs unless the payment succeeds.
    if (!base || !payGold(kReviveCost, t_Notice)) return;
    if (collider_) collider_->setEnabled(true);
    if (body_) body_->setGravityScale(warriorMovement().gravityScale);
    setActive(dieCollider, false);
    setActive(t_Panel, true);
    animBool("pDie_02", false);
    revivalProtection = true;
    isDie = false;
    // Hits still pending from before the revival are dropped, so they cannot strike the revived
    // warrior.
    hitByTrap = false;
    struckByEnemy = false;
    // This is the place of death, or the level's start if the warrior fell out.
    setPosition(deathPosition_);
    curHealth = maxHealth;
    if (_healthText)
        _healthText->text = PlayerRules::healthLabel(base->playerHealth, base->playerHealth);
    if (healthBar) healthBar->transform().setLocalScale({1.0f, 1.0f});
    startRoutine(protectAfterRevival());
    setActive(t_Restart, false);
}

// ContinueGame() has already raised revivalProtection; this routine shows the circle for the same
// period and then ends both together.
Routine Player::protectAfterRevival() {
    setActive(revivalCircle, true);
    co_await wait(kProtectionSeconds);
    setActive(revivalCircle, false);
    revivalProtection = false;
}

}  // namespace eb
