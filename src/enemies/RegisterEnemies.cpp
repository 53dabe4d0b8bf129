/*
 * Hands the enemy component classes to describeAll in one call, so a new class to be registered
 * needs an entry in this list besides its own describe function.
 */
#include "enemies/ArenaEnemy.h"
#include "enemies/BossFightStatus.h"
#include "enemies/EnemyHitReceiver.h"
#include "enemies/FloatingNumber.h"
#include "enemies/GoldPickup.h"
#include "enemies/HomingMissile.h"
#include "enemies/HomingSkull.h"
#include "enemies/MeleeEnemy.h"
#include "enemies/RangedEnemy.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder.
void registerEnemyComponents(ComponentRegistry& r) {
    describeAll<EnemyHitReceiver, FloatingNumber, MeleeEnemy, RangedEnemy, HomingMissile,
                ArenaEnemy, HomingSkull, BossFightStatus, GoldPickup>(r);
}

}  // namespace eb
