/*
 * Supplies the shared steps that an enemy kind calls from its own update. probeFront sets
 * warriorInReach_ and strikeOrChase acts on it, while takeHits and hitReaction deal with a hit.
 * Work that spans several frames runs in routines, which report through reactingToHit_ and
 * pausedAfterHit_; the kind has to test these before it moves or strikes. findParts must run
 * before the other steps, since it fills the cached pointers and the ray mask.
 */
#include "enemies/EnemyBase.h"

#include <spdlog/spdlog.h>

#include "enemies/EnemyHitReceiver.h"
#include "game/Combat.h"
#include "game/Tags.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

void EnemyBase::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag == tags::kPlayer) warriorInside_ = true;
}

// Only the warrior leaving the detection sends the enemy back to patrol. Contacts of the enemy
// end all the time while the warrior stays: the pet's breath and the warrior's strikes and
// skills leaving the hit receiver, the enemy's own strike box hidden over the warrior.
void EnemyBase::onTriggerExit(BoxCollider2D& other) {
    if (other.gameObject().tag != tags::kPlayer) return;
    const auto* seen = detection ? detection->getComponent<BoxCollider2D>() : nullptr;
    // The exit may come from another of the enemy's triggers, so the detection box itself is asked
    // whether the warrior is still in it. Without such a box the exit counts as leaving.
    if (seen && seen->isTouching(other)) return;
    warriorInside_ = false;
}

EnemyHitReceiver* EnemyBase::receiver() const {
    return _sTCollider ? _sTCollider->getComponent<EnemyHitReceiver>() : nullptr;
}

void EnemyBase::findParts() {
    // The animator may sit on the sprite child that carries the picture.
    animator_ = gameObject().getComponentInChildren<Animator>(true);
    body_ = getComponent<Rigidbody2D>();
    audio_ = getComponent<AudioSource>();
    dieBox_ = dieCollider ? dieCollider->getComponent<BoxCollider2D>() : nullptr;
    mask_ = PhysicsLayers::get().maskOf(layerMask, gameObject().name);
    if (!receiver())
        spdlog::error("{}: _sTCollider has no EnemyHitReceiver; hits are ignored",
                      gameObject().name);
}

GameObject* EnemyBase::warrior() {
    if (_player) return _player.get();
    // The search repeats on each call until a warrior is found; until then the result is null and
    // callers must allow for it.
    if (!warrior_)
        if (GameObject* w = WarriorLink::find()) warrior_ = w->ref();
    return warrior_.get();
}

void EnemyBase::probeFront() {
    Vec2 dir = transform().localScale().x >= 0.0f ? Vec2{1, 0} : Vec2{-1, 0};
    Vec2 from = transform().position();
    RaycastHit hit = currentScene().physics().raycast(from, dir, hDistance, mask_);
    if (!hit) {
        warriorInReach_ = false;
        return;
    }
    // Two lengths apply: the ray must meet something within hDistance, and that object's origin
    // must be nearer than cDistance. With the defaults 2 and 3, an edge met at 1.8 whose origin
    // lies 3.2 away is not in reach.
    warriorInReach_ = Vec2::distance(from, hit.object->transform().position()) < cDistance;
}

void EnemyBase::faceRight() {
    face(gameObject(), 1.0f);
}

void EnemyBase::faceLeft() {
    face(gameObject(), -1.0f);
}

void EnemyBase::setFollow(bool walking) {
    if (animator_) animator_->setBool("S_Follow", walking);
}

void EnemyBase::moveToward(Vec2 target, float speed) {
    transform().setPosition(
        Vec2::moveTowards(transform().position(), target, speed * Time::deltaTime()));
}

DamageSetup EnemyBase::baseDamageSetup(float defence) const {
    DamageSetup s;
    s.defence = defence;
    s.whiteText = attackFloatTextWhite.get();
    s.yellowText = attackFloatTextYellow.get();
    s.healthBar = healthBar.get();
    s.audio = audio_;
    if (SaveState* b = SaveState::instance.get()) s.volume = b->gameEffect;
    return s;
}

bool EnemyBase::takeHits(const DamageSetup& setup) {
    EnemyHitReceiver* r = receiver();
    if (!r) return false;
    // Without a save state the attackers' values all stay 0.
    AttackerValues attackers;
    if (SaveState* b = SaveState::instance.get()) attackers = AttackerValues::fromSave(*b);
    return runDamageStep(*r, damage, setup, attackers, transform().position(), serviceCriticRoll());
}

void EnemyBase::hitReaction() {
    // Raised here rather than in a routine, so the caller sees it in the same frame.
    reactingToHit_ = true;
    float side = WarriorLink::scaleX(warrior()) > 0.0f ? 1.0f : -1.0f;
    float shift = Engine::current().services().random.range(kShiftMin, kShiftMax);
    Vec2 p = transform().position();
    transform().setPosition({p.x + side * shift, p.y});
    startRoutine(pauseAfterHit());
    startRoutine(recoilFromHit());
    // startDying is true only once, so later hits cannot start a second dying. With the threshold
    // of 100, a hit of 30 at 120 health leaves 90 and kills; a hit of 10 leaves 110 and does not.
    if (damage.startDying(kDieHealth)) startRoutine(dieAndRemove());
}

void EnemyBase::strikeOrChase(float waitInReach) {
    if (warriorInReach_)
        strikePosition(waitInReach);
    else
        chase();
    chooseAgain_ = true;
}

void EnemyBase::strikePosition(float waitInReach) {
    secondsInReach_ += Time::deltaTime();
    // Both clocks must allow the strike: the time spent in reach, which chase sets back to 0, and
    // the game time of the next strike. With sAttackRateTime at 2, a strike at 10 s bars the next
    // until after 12 s.
    if (secondsInReach_ > waitInReach && Time::time() > sAttackRate) {
        startStrike();
        secondsInReach_ = 0.0f;
        sAttackRate = Time::time() + sAttackRateTime;
    }
    setFollow(false);
}

void EnemyBase::chase() {
    secondsInReach_ = 0.0f;
    GameObject* w = warrior();
    if (!w) return;
    float wx = w->transform().position().x;
    if (transform().position().x > wx)
        faceLeft();
    else
        faceRight();
    setFollow(true);
    // The target takes the warrior's x but the enemy's own walking height, so it does not follow a
    // jump.
    moveToward({wx, posY}, kChaseSpeed);
}

void EnemyBase::patrol(float right, float left) {
    float x = transform().position().x;
    // Only the first patrol frame after a chase or strike turns toward the warrior; later frames
    // keep the target.
    if (chooseAgain_) {
        GameObject* w = warrior();
        if (w && x < w->transform().position().x) {
            faceRight();
            patrolTarget_ = right;
        } else {
            faceLeft();
            patrolTarget_ = left;
        }
        chooseAgain_ = false;
    }
    // The edges overrule the choice above: between -5 and 5, an enemy at 6 is sent to -5 even if
    // the warrior stands further right. Equality counts because the walk ends exactly on the
    // target; otherwise the enemy would stay there.
    if (x >= right) {
        patrolTarget_ = left;
        faceLeft();
    }
    if (x <= left) {
        patrolTarget_ = right;
        faceRight();
    }
    setFollow(true);
    moveToward({patrolTarget_, posY}, kPatrolSpeed);
}

void EnemyBase::fling(float direction) {
    // Direction 1 gives a rotation of -60 degrees and the impulse (5, 2); direction -1 gives 60
    // degrees and (-5, 2).
    transform().setRotation(direction > 0.0f ? -kFlingDegrees : kFlingDegrees);
    if (body_)
        body_->addImpulse({direction > 0.0f ? kFlingImpulse.x : -kFlingImpulse.x, kFlingImpulse.y});
    if (dieBox_) dieBox_->setTrigger(false);
}

void EnemyBase::countKillAndFling(float direction) {
    if (SaveState* b = SaveState::instance.get()) {
        addSaturating(b->achievementTemp[0], 1);
        addSaturating(b->inPlayStockMonster, 1);
        b->Save();
    }
    if (healthBar) healthBar->setActive(false);
    setFollow(false);
    fling(direction);
}

void EnemyBase::removeWithEffect() {
    // The effect takes its place and angle from the body, so it is created before the body is
    // destroyed.
    if (dieEffect) instantiate(*dieEffect, transform().position(), transform().rotation());
    destroy(gameObject());
}

void EnemyBase::startStrike() {
    // The two routines run side by side: slash at 0.15 s, hit box from 0.25 s for 0.1 s, animation
    // and slash ended at 0.5 s.
    startRoutine(strikeTimeline());
    startRoutine(ShowHitBox(_sACollider, kHitBoxDelay, kHitBoxSeconds));
}

Routine EnemyBase::pauseAfterHit() {
    pausedAfterHit_ = true;
    co_await wait(kStopAttackSeconds);
    pausedAfterHit_ = false;
}

Routine EnemyBase::recoilFromHit() {
    EnemyHitReceiver* r = receiver();
    // The push is left out while the receiver has isAttackGround set; the flash and the pause
    // still follow.
    if (body_ && !(r && r->isAttackGround)) {
        float side = WarriorLink::scaleX(warrior()) > 0.0f ? 1.0f : -1.0f;
        body_->addImpulse({side * kRecoilImpulse, 0.0f});
    }
    startRoutine(stopRecoil());
    if (sWhite) sWhite->setActive(true);
    setFollow(false);
    co_await wait(kFlashSeconds);
    if (sWhite) sWhite->setActive(false);
    reactingToHit_ = false;
}

Routine EnemyBase::stopRecoil() {
    co_await wait(kRecoilSeconds);
    // A dying body keeps its speed, because zeroing it here would cancel the fling that the same
    // hit started.
    if (!damage.dieStatus && body_) body_->setVelocity({0.0f, 0.0f});
}

Routine EnemyBase::strikeTimeline() {
    startRoutine(showSlash());
    if (animator_) animator_->setBool("S_Attack", true);
    // This wait must stay longer than kSliceDelay, or showSlash would show the slash after it was
    // hidden here.
    co_await wait(kStrikeSeconds);
    if (animator_) animator_->setBool("S_Attack", false);
    if (sSlice) sSlice->setActive(false);
    if (sSliceHit) sSliceHit->setActive(false);
}

Routine EnemyBase::showSlash() {
    co_await wait(kSliceDelay);
    if (sSliceHit) sSliceHit->setActive(true);
    if (sSlice) sSlice->setActive(true);
}

}  // namespace eb
