#include "objects/FinishDoor.h"
#include "objects/FinishTrigger.h"
#include "objects/KeyDestroy.h"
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
}

}  // namespace eb
