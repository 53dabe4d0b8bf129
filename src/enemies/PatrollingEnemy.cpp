/*
 * Runs the per-frame decisions of a level enemy and its death sequence. update probes the
 * surroundings, applies pending hits and only then chooses between attack and patrol, because a
 * hit reaction, a death or a pause must cancel that frame's movement. rules_ switches the steps
 * that differ between kinds, and spawnRow supplies the table row for defense.
 */
#include "enemies/PatrollingEnemy.h"

#include "enemies/EnemyHitReceiver.h"
#include "game/Tags.h"
#include "game/WarriorLink.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

void PatrollingEnemy::startOnRow(int row) {
    if (EnemyStats* table = EnemyStats::instance.get())
        damage.setMaxHealth(float(table->GetSpawnHealthValue(row)));
    findParts();
}

void PatrollingEnemy::update() {
    if (rules_.groundRay) probeGround();
    probeFront();
    if (WarriorLink::isDead()) {
        if (rules_.standsWhenWarriorDead) setFollow(false);
        // Leaving here also keeps noted hits unconsumed while the warrior is dead.
        return;
    }
    if (EnemyHitReceiver* r = receiver(); r && r->anyHit()) {
        // Read before the hit is handled, so ledgeGuard judges the footing from before the
        // reaction.
        const bool grounded = isGrounded;
        EnemyStats* table = EnemyStats::instance.get();
        DamageSetup setup =
            baseDamageSetup(table ? float(table->GetSpawnDefenseValue(spawnRow())) : 0.0f);
        setup.bloodClip = bloodClip;
        takeHits(setup);
        hitReaction();
        if (rules_.groundRay) ledgeGuard(grounded);
    }
    if (reactingToHit_ || damage.dieStatus || pausedAfterHit_) return;
    if (warriorInside_)
        strikeOrChase(kStrikeWait);
    else
        patrol(pos_1, pos_2);
}

void PatrollingEnemy::probeGround() {
    Vec2 down{0.0f, -transform().localScale().y};
    RaycastHit hit =
        currentScene().physics().raycast(transform().position(), down, kGroundRay, mask_);
    // A ray that meets something other than ground leaves isGrounded as it was.
    if (!hit)
        isGrounded = false;
    else if (hit.object->tag == tags::kGround)
        isGrounded = true;
}

void PatrollingEnemy::ledgeGuard(bool groundedBeforeShift) {
    if (groundedBeforeShift) return;
    float s = WarriorLink::scaleX(warrior());
    Vec2 p = transform().position();
    // The sign of the warrior's x scale picks the side: an enemy at x 10 goes to 8 for a scale of
    // 1, to 12 for -1, and stays put for any other value.
    if (s == 1.0f) transform().setPosition({p.x - kLedgePullBack, p.y});
    if (s == -1.0f) transform().setPosition({p.x + kLedgePullBack, p.y});
}

Routine PatrollingEnemy::dieAndRemove() {
    GameObject* w = warrior();
    bool rightOfWarrior = w && transform().position().x > w->transform().position().x;
    countKillAndFling(rightOfWarrior ? 1.0f : -1.0f);
    if (audio_ && !sDieClip.empty())
        audio_->playOneShot(sDieClip, SaveState::instance ? SaveState::instance->gameEffect : 1.0f);
    co_await wait(rules_.dieSeconds);
    // A chance of kGoldAlways or more skips the draw. With a chance of 30, a draw of 12.5 drops
    // gold and a draw of 30 does not.
    const bool drops =
        rules_.goldChanceBelow >= kGoldAlways ||
        Engine::current().services().random.range(1.0f, 100.0f) < rules_.goldChanceBelow;
    if (goldPackage && drops) instantiate(*goldPackage, transform().position(), 0.0f);
    removeWithEffect();
}

}  // namespace eb
