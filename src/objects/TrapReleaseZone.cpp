/*
 * Shows releasedTrap when a player-tagged collider enters, then has a routine remove the zone's
 * own object.
 */
#include "objects/TrapReleaseZone.h"

#include "game/Tags.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Registry.h"

namespace eb {

void TrapReleaseZone::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != tags::kPlayer) return;
    if (releasedTrap) releasedTrap->setActive(true);
    // obsInfo still holds its value from before this entry, so coming back during the delay starts
    // no second removal.
    if (!obsInfo) startRoutine(removeAfterDelay());
    obsInfo = true;
}

Routine TrapReleaseZone::removeAfterDelay() {
    co_await wait(kRemoveDelay);
    destroy(gameObject());
}

void TrapReleaseZone::describe(ComponentRegistry& r) {
    r.add<TrapReleaseZone>("TrapReleaseZone")
        .field("releasedTrap", &TrapReleaseZone::releasedTrap)
        .field("obsInfo", &TrapReleaseZone::obsInfo);
}

}  // namespace eb
