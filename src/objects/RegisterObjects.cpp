/*
 * Names component classes to describeAll, along with the registry that their describe functions
 * fill with content field names and the members behind them.
 */
#include "objects/AnimatedTrap.h"
#include "objects/BurstOnImpact.h"
#include "objects/DelayedBurst.h"
#include "objects/FinishDoor.h"
#include "objects/FinishTrigger.h"
#include "objects/FireBall.h"
#include "objects/FireCannon.h"
#include "objects/FlyingTrap.h"
#include "objects/KeyPickup.h"
#include "objects/OutOfBoundsRemover.h"
#include "objects/PageSlider.h"
#include "objects/TimedRemoval.h"
#include "objects/TrapReleaseZone.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder.
void registerObjectComponents(ComponentRegistry& r) {
    // The classes are template arguments, so a class added to this list needs its header included
    // above.
    describeAll<KeyPickup, FinishDoor, FinishTrigger, AnimatedTrap, FlyingTrap, TrapReleaseZone,
                FireCannon, FireBall, OutOfBoundsRemover, BurstOnImpact, TimedRemoval, DelayedBurst,
                PageSlider>(r);
}

}  // namespace eb
