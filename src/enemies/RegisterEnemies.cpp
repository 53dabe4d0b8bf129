#include "enemies/ArenaEnemy.h"
#include "enemies/BossFightStatus.h"
#include "enemies/EnemyHitReceiver.h"
#include "enemies/FloatingNumber.h"
#include "enemies/GoldPickup.h"
#include "enemies/HomingMissile.h"
#include "enemies/HomingSkull.h"
#include "enemies/MeleeEnemy.h"
#include "enemies/RangedEnemy.h"
#include "objects/DelayedBurst.h"
#include "objects/PageSlider.h"
#include "objects/TimedRemoval.h"
#include "platform/Registry.h"
#include "player/Pet.h"

namespace eb {

// Every component class of this folder, and the effects of the objects folder that go with
// them.
void registerEnemyComponents(ComponentRegistry& r) {
    describeAll<EnemyHitReceiver, FloatingNumber, MeleeEnemy, RangedEnemy, HomingMissile,
                ArenaEnemy, HomingSkull, BossFightStatus, GoldPickup, TimedRemoval, DelayedBurst,
                Pet, PageSlider>(r);
}

}  // namespace eb
