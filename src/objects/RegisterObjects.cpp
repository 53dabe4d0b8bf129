#include "objects/BurstOnImpact.h"
#include "objects/FinishDoor.h"
#include "objects/FinishTrigger.h"
#include "objects/FireBall.h"
#include "objects/FireCannon.h"
#include "objects/FloorSpikes.h"
#include "objects/FlyingTrap.h"
#include "objects/KeyPickup.h"
#include "objects/OutOfBoundsRemover.h"
#include "objects/SwingingBlade.h"
#include "objects/TrapReleaseZone.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerObjectComponents(ComponentRegistry& r) {
    r.add<KeyPickup>("KeyPickup")
        .field("keyParticle", &KeyPickup::keyParticle)
        .field("keyExp", &KeyPickup::keyExp)
        .field("keyClip", &KeyPickup::keyClip);
    r.add<FinishDoor>("FinishDoor")
        .field("finishDoorObject_01", &FinishDoor::finishDoorObject_01)
        .field("finishDoorObject_02", &FinishDoor::finishDoorObject_02)
        .field("colliderBlock", &FinishDoor::colliderBlock)
        .field("keyError", &FinishDoor::keyError)
        .field("stoneClip", &FinishDoor::stoneClip);
    r.add<FinishTrigger>("FinishTrigger");

    r.add<FloorSpikes>("FloorSpikes");
    r.add<SwingingBlade>("SwingingBlade");
    r.add<FlyingTrap>("FlyingTrap")
        .field("isRight", &FlyingTrap::isRight)
        .field("burstEffect", &FlyingTrap::burstEffect);
    r.add<TrapReleaseZone>("TrapReleaseZone")
        .field("releasedTrap", &TrapReleaseZone::releasedTrap)
        .field("obsInfo", &TrapReleaseZone::obsInfo);
    r.add<FireCannon>("FireCannon")
        .field("fireBall", &FireCannon::fireBall)
        .field("forwardUp", &FireCannon::forwardUp)
        .field("forwardLeft", &FireCannon::forwardLeft)
        .field("forwardRight", &FireCannon::forwardRight)
        .field("forwardDown", &FireCannon::forwardDown);
    r.add<FireBall>("FireBall")
        .field("burstEffect", &FireBall::burstEffect)
        .field("fireClip", &FireBall::fireClip);
    r.add<OutOfBoundsRemover>("OutOfBoundsRemover")
        .field("margin", &OutOfBoundsRemover::margin)
        .field("maxSeconds", &OutOfBoundsRemover::maxSeconds);
    r.add<BurstOnImpact>("BurstOnImpact")
        .field("destroyEffect", &BurstOnImpact::destroyEffect)
        .field("burstOnWarrior", &BurstOnImpact::burstOnWarrior);
}

}  // namespace eb
