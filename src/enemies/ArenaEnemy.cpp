#include "enemies/ArenaEnemy.h"

#include "enemies/BossFightStatus.h"
#include "enemies/STColl.h"
#include "enemies/WarriorLink.h"
#include "state/Base.h"
#include "state/StatTables.h"

namespace eb {

void ArenaEnemy::start() {
    if (Base* b = Base::instance.get()) currentBossNumber = b->currentBossNumber;
    if (SValue* table = SValue::GetSpawnValue.get())
        damage.setMaxHealth(float(table->GetSpawnHealthValue(currentBossNumber)));
    findParts();
}

void ArenaEnemy::update() {
    if (WarriorLink::isDead() || BossFightStatus::finished()) {
        setFollow(false);
        if (!closingBar_) startRoutine(CloseNameBar());
        return;
    }
    HRaycast();
    if (STColl* r = receiver(); r && r->anyHit()) {
        SValue* table = SValue::GetSpawnValue.get();
        DamageSetup setup =
            baseDamageSetup(table ? float(table->GetSpawnDefenseValue(currentBossNumber)) : 0.0f);
        setup.textOffset = kTextOffset;
        takeHits(setup);
        hitReaction();
    }
    if (absStatus || damage.dieStatus || stopAttack) return;
    strikeOrChase(float(kStrikeWait));
}

Routine ArenaEnemy::CloseNameBar() {
    closingBar_ = true;
    co_await wait(kCloseNameBarSeconds);
    closingBar_ = false;
    if (healthBar) healthBar->setActive(false);
}

Routine ArenaEnemy::DieSpawn() {
    countKillAndFling(WarriorLink::scaleX(warrior()) > 0.0f ? 1.0f : -1.0f);
    co_await wait(kDieSeconds);
    removeWithEffect();
}

}  // namespace eb
