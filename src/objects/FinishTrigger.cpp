/*
 * Latches the warrior's arrival in a flag and publishes it through RunHooks.
 */
#include "objects/FinishTrigger.h"

#include "game/RunHooks.h"
#include "game/Tags.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void FinishTrigger::awake() {
    if (!instance) instance = gameObject().getComponentRef<FinishTrigger>();
    // Captures nothing, as a plain function pointer requires, and looks instance up at each call,
    // so an empty slot reads as not reached.
    RunHooks::finishZoneReached = [] { return instance && instance->isFinish; };
}

void FinishTrigger::start() {
    // Claims the slot if it has emptied since awake.
    if (!instance) instance = gameObject().getComponentRef<FinishTrigger>();
}

void FinishTrigger::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag == tags::kPlayer) isFinish = true;
}

void FinishTrigger::describe(ComponentRegistry& r) {
    r.add<FinishTrigger>("FinishTrigger");
}

}  // namespace eb
