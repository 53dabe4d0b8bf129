#include "objects/FinishDoor.h"
#include "objects/FinishTrigger.h"
#include "objects/KeyDestroy.h"
#include "objects/MExp.h"
#include "objects/Obs_01.h"
#include "objects/Obs_02.h"
#include "objects/Obs_05.h"
#include "objects/Obs_05_Coll.h"
#include "objects/Obs_FForward.h"
#include "objects/Obs_fire.h"
#include "objects/OutOfBoundsRemover.h"
#include "platform/Registry.h"

namespace eb {

// Every component class of this folder, by the name content uses.
void registerObjectComponents(ComponentRegistry& r) {
    r.add<KeyDestroy>("KeyDestroy")
        .field("keyParticle", &KeyDestroy::keyParticle)
        .field("keyExp", &KeyDestroy::keyExp)
        .field("keyClip", &KeyDestroy::keyClip);
    r.add<FinishDoor>("FinishDoor")
        .field("finishDoorObject_01", &FinishDoor::finishDoorObject_01)
        .field("finishDoorObject_02", &FinishDoor::finishDoorObject_02)
        .field("colliderBlock", &FinishDoor::colliderBlock)
        .field("keyError", &FinishDoor::keyError)
        .field("stoneClip", &FinishDoor::stoneClip);
    r.add<FinishTrigger>("FinishTrigger");

    r.add<Obs_01>("Obs_01");
    r.add<Obs_02>("Obs_02");
    r.add<Obs_05>("Obs_05")
        .field("isRight", &Obs_05::isRight)
        .field("Obs_05_Exp_Object", &Obs_05::Obs_05_Exp_Object);
    r.add<Obs_05_Coll>("Obs_05_Coll")
        .field("Obs_05_Object", &Obs_05_Coll::Obs_05_Object)
        .field("obsInfo", &Obs_05_Coll::obsInfo);
    r.add<Obs_fire>("Obs_fire")
        .field("fireBall", &Obs_fire::fireBall)
        .field("forwardUp", &Obs_fire::forwardUp)
        .field("forwardLeft", &Obs_fire::forwardLeft)
        .field("forwardRight", &Obs_fire::forwardRight)
        .field("forwardDown", &Obs_fire::forwardDown);
    r.add<Obs_FForward>("Obs_FForward")
        .field("ObsFireExp", &Obs_FForward::ObsFireExp)
        .field("fireClip", &Obs_FForward::fireClip);
    r.add<OutOfBoundsRemover>("OutOfBoundsRemover")
        .field("margin", &OutOfBoundsRemover::margin)
        .field("maxSeconds", &OutOfBoundsRemover::maxSeconds);
    r.add<MExp>("MExp")
        .field("destroyEffect", &MExp::destroyEffect)
        .field("burstOnWarrior", &MExp::burstOnWarrior);
}

}  // namespace eb
