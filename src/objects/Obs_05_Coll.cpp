/*
 * Shows another object when the warrior enters, then removes this zone after a delay.
 */
#include "objects/Obs_05_Coll.h"

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace eb {

void Obs_05_Coll::onTriggerEnter(BoxCollider2D& other) {
    if (other.gameObject().tag != "Player") return;
    if (Obs_05_Object) Obs_05_Object->setActive(true);
    // Once obsInfo is set, further touches start no second removal.
    if (!obsInfo) startRoutine(RemoveZone());
    obsInfo = true;
}

Routine Obs_05_Coll::RemoveZone() {
    co_await wait(kRemoveDelay);
    destroy(gameObject());
}

}  // namespace eb
