/*
 * Drives the boss's helper: each update first checks whether the fight goes on, then looks ahead,
 * takes hits, and only then strikes or chases. The shared steps come from EnemyBase; this kind
 * adds the order, the spawn-table stats and its own dying.
 */
#include "enemies/ArenaEnemy.h"

#include "enemies/BossFightStatus.h"
#include "enemies/EnemyHitReceiver.h"
#include "game/WarriorLink.h"
#include "platform/Registry.h"
#include "state/SaveState.h"
#include "state/StatTables.h"

namespace eb {

void ArenaEnemy::start() {
    if (SaveState* b = SaveState::instance.get()) currentBossNumber = b->currentBossNumber;
    // The boss number picks the table row, so it has to be read first.
    if (EnemyStats* table = EnemyStats::instance.get())
        damage.setMaxHealth(float(table->GetSpawnHealthValue(currentBossNumber)));
    findParts();
}

void ArenaEnemy::update() {
    if (WarriorLink::isDead() || BossFightStatus::finished()) {
        setFollow(false);
        // The flag keeps this branch, reached every frame, from piling up waits.
        if (!hidingBar_) startRoutine(hideBarAfterDelay());
        return;
    }
    probeFront();
    if (EnemyHitReceiver* r = receiver(); r && r->anyHit()) {
        EnemyStats* table = EnemyStats::instance.get();
        DamageSetup setup =
            baseDamageSetup(table ? float(table->GetSpawnDefenseValue(currentBossNumber)) : 0.0f);
        setup.textOffset = kTextOffset;
        takeHits(setup);
        hitReaction();
    }
    // Tested after the hits, so a hit taken this frame already stops the move.
    if (reactingToHit_ || damage.dieStatus || pausedAfterHit_) return;
    strikeOrChase(float(kStrikeWait));
}

Routine ArenaEnemy::hideBarAfterDelay() {
    hidingBar_ = true;
    co_await wait(kHideBarSeconds);
    hidingBar_ = false;
    if (healthBar) healthBar->setActive(false);
}

Routine ArenaEnemy::dieAndRemove() {
    countKillAndFling(WarriorLink::scaleX(warrior()) > 0.0f ? 1.0f : -1.0f);
    co_await wait(kDieSeconds);
    removeWithEffect();
}

void ArenaEnemy::describe(ComponentRegistry& r) {
    auto b = r.add<ArenaEnemy>("ArenaEnemy");
    addFields(b);
}

}  // namespace eb
