/*
 * Passes the component types of the boss fight to the registry in one call.
 */
#include "bosses/ArenaPicker.h"
#include "bosses/Boss.h"
#include "bosses/BossBanner.h"
#include "bosses/BossBurst.h"
#include "bosses/BossFightHud.h"
#include "bosses/BossFightReferee.h"
#include "bosses/BossLostScreen.h"
#include "bosses/BossRewardScreen.h"
#include "bosses/BossSelect.h"
#include "bosses/FightOutcome.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder.
void registerBossComponents(ComponentRegistry& r) {
    // A new component class must join this list to be described here; SpinForAWhile comes in
    // through one of the headers above.
    describeAll<Boss, BossBanner, BossBurst, SpinForAWhile, ArenaPicker, FightOutcome,
                BossFightReferee, BossFightHud, BossRewardScreen, BossLostScreen, BossSelect>(r);
}

}  // namespace eb
