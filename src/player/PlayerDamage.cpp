// What hurts the warrior and what follows: the four kinds of hit, the red number and the
// health display, death and fall-out, revival for gold, the key count and the level finish.
#include <spdlog/spdlog.h>

#include "objects/Combat.h"
#include "objects/FinishTrigger.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "player/Player.h"
#include "player/PlayerRules.h"
#include "player/RunHooks.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

namespace {
constexpr int kFirstBossRow = 0;  // every boss fight hurts with the first row's damage

void setActive(const ObjRef& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void Player::FallOut() {
    fellOut = true;
    startRoutine(PlayerDie());
    isDieBottom = false;
    Vec2 start = PlayerPosition(currentLevelNumber);
    setPosition(start);
    diePosition = start;
}

void Player::CheckLevelFinish() {
    FinishTrigger* zone = FinishTrigger::instance.get();
    if (zone && zone->isFinish) LevelFinish();
}

void Player::LevelFinish() {
    isFinish = true;
    pSpeedBool = false;
    isStop = true;
    setActive(t_Panel, false);
    setActive(slowCollider, true);
    setActive(t_Finish, true);
}

void Player::CountKeys() {
    if (isGKeyBool) {
        isGKeyBool = false;
        ++isGKeyCount;
    }
    if (isGKeyCount >= 1 && isGKeyCount <= 3 && keySpriteDefault &&
        std::size_t(isGKeyCount) <= keySprites.size())
        keySpriteDefault->sprite = keySprites[std::size_t(isGKeyCount - 1)];
}

void Player::TakeHits() {
    EnemyStrike();
    BossStrike();
    ThrownObject();
    TrapHit();
}

void Player::EnemyStrike() {
    if (!isSpawnAttack || dieContiuneStatus) return;
    startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));  // BloodScreenImg
    play(sAttackClip);
    SaveState* base = SaveState::instance.get();
    EnemyStats* table = EnemyStats::instance.get();
    if (base && table && (base->goGameStatus == kGoLevel || base->goGameStatus == kGoBoss)) {
        int row = base->goGameStatus == kGoLevel ? currentLevelNumber : currentBossNumber;
        spawnAttakValue =
            PlayerRules::enemyStrikeDamage(table->GetSpawnDamageValue(row), base->playerDefense);
    } else if (base && !table) {
        spdlog::error("Player: no enemy stat table (EnemyStats) in this scene");
    }
    curHealth -= spawnAttakValue;
    if (curHealth > 0.0f)
        ShowDamage(spawnAttakValue, true);
    else
        DeathTrigger();
    isSpawnAttack = false;
}

void Player::BossStrike() {
    if (!isBossAttack) return;
    startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
    SaveState* base = SaveState::instance.get();
    BossStats* table = BossStats::instance.get();
    float damage = 0.0f;
    if (base && table)
        damage = PlayerRules::bossStrikeDamage(table->GetBossDamageValue(kFirstBossRow),
                                               base->playerDefense);
    else
        spdlog::error("Player: a boss strike needs the save state and the boss stat table");
    curHealth -= damage;
    if (curHealth > 0.0f)
        ShowDamage(damage, true);
    else
        DeathTrigger();
    isBossAttack = false;
}

void Player::ThrownObject() {
    if (!isBossAttackObj || !(Time::time() > bossObjAttackTime)) return;
    startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
    SaveState* base = SaveState::instance.get();
    BossStats* table = BossStats::instance.get();
    float damage = 0.0f;
    if (base && table)
        damage = PlayerRules::thrownObjectDamage(table->GetBossDamageValue(kFirstBossRow),
                                                 base->playerDefense);
    else
        spdlog::error("Player: a thrown object needs the save state and the boss stat table");
    curHealth -= damage;
    if (curHealth > 0.0f)
        ShowDamage(damage, true);
    else
        DeathTrigger();
    isBossAttackObj = false;
    bossObjAttackTime = Time::time() + bossObjAttackTimeRate;
}

// At a tenth of the maximum or less a trap kills, whatever the clock.
void Player::TrapHit() {
    if (!isObstacleAttack || dieContiuneStatus) return;
    obstacleAttackValue = PlayerRules::trapDamage(playerHealtTemp);
    if (curHealth > obstacleAttackValue) {
        if (Time::time() > obsAttackTime) {
            if (myRB) {
                myRB->setVelocity({0.0f, 0.0f});
                myRB->addImpulse({kTrapImpulse * facing(), 0.0f});
            }
            play(obsAttackClip);
            startRoutine(ShowHitBox(bloodScreenImg, 0.0, kBloodSeconds));
            curHealth -= obstacleAttackValue;
            ShowDamage(obstacleAttackValue, false);
            obsAttackTime = Time::time() + obsAttackTimeRate;
        }
    } else {
        DeathTrigger();
    }
    isObstacleAttack = false;
}

// `onTop`: the number is drawn over the warrior (the template itself keeps the setting).
void Player::ShowDamage(float damage, bool onTop) {
    if (attackFloatTextRed) {
        if (onTop) {
            if (auto* label = attackFloatTextRed->getComponentInChildren<WorldLabel>(true)) {
                label->sortingLayer = "Player";
                label->order = 1;
            }
        }
        Vec2 offset{transform().localScale().x > 0.0f ? kFloatTextOffset.x : -kFloatTextOffset.x,
                    kFloatTextOffset.y};
        GameObject& number =
            instantiate(*attackFloatTextRed, position() + offset, transform().rotation());
        if (auto* label = number.getComponentInChildren<WorldLabel>(true))
            label->text = "-" + PlayerRules::shortest(damage);
    }
    ShowHealth();
}

void Player::ShowHealth() {
    SaveState* base = SaveState::instance.get();
    float maximum = base ? base->playerHealth : playerHealtTemp;
    if (_healthText) _healthText->text = PlayerRules::healthLabel(maximum, curHealth);
    calHealth = playerHealtTemp > 0.0f ? curHealth / playerHealtTemp : 0.0f;
    if (healthBar) {
        Vec2 s = healthBar->transform().localScale();
        healthBar->transform().setLocalScale({calHealth, s.y});
    }
}

void Player::DeathTrigger() {
    curHealth = 0.0f;
    diePosition = position();
    startRoutine(PlayerDie());
}

Routine Player::PlayerDie() {
    if (RunHooks::isBossFight()) {
        // A warrior that has beaten the boss can no longer die.
        if (RunHooks::isBossWon()) co_return;
        startRoutine(DieClip());
        animBool("pDie_01", true);
        isFire_Btn = false;
    } else {
        startRoutine(DieClip());
        animBool("pDie_01", true);
    }
    isDie = true;
    if (myRB) {
        myRB->addImpulse({0.0f, kDieImpulse});
        myRB->setGravityScale(kDeadGravity);
    }
    if (myCol) myCol->setEnabled(false);
    setActive(dieCollider, true);
    setActive(t_Panel, false);
    // A fall has no death pose to watch: the warrior is already back at the start, unseen.
    co_await wait(fellOut ? 0.0 : kDieFirstSeconds);
    animBool("pDie_01", false);
    animBool("pDie_02", true);
    startRoutine(DelayDieMenu());
}

Routine Player::DieClip() {
    play(dieClip01);
    co_await wait(kDieClipGap);
    play(dieClip02);
}

Routine Player::DelayDieMenu() {
    co_await wait(fellOut ? 0.0 : kRestartMenuDelay);
    setActive(t_Restart, true);
}

void Player::ContinueGame() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (base->inGameGold <= kReviveCost) {
        setActive(t_Notice, true);
        return;
    }
    base->inGameGold -= kReviveCost;
    base->Save();
    if (myCol) myCol->setEnabled(true);
    if (myRB) myRB->setGravityScale(kNormalGravity);
    setActive(dieCollider, false);
    setActive(t_Panel, true);
    animBool("pDie_02", false);
    dieContiuneStatus = true;
    isDie = false;
    fellOut = false;
    isObstacleAttack = false;
    isSpawnAttack = false;
    setPosition(diePosition);
    curHealth = playerHealtTemp;
    if (_healthText)
        _healthText->text = PlayerRules::healthLabel(base->playerHealth, base->playerHealth);
    if (healthBar) healthBar->transform().setLocalScale({1.0f, 1.0f});
    startRoutine(ContinueGameBool());
    setActive(t_Restart, false);
}

Routine Player::ContinueGameBool() {
    setActive(revivalCircle, true);
    co_await wait(kProtectionSeconds);
    setActive(revivalCircle, false);
    dieContiuneStatus = false;
}

}  // namespace eb
