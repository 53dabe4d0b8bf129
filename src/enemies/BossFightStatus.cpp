/*
 * Publishes the first fight to wake in a shared slot; later ones leave a filled slot alone, and an
 * empty slot reads as unfinished.
 */
#include "enemies/BossFightStatus.h"

#include "platform/Registry.h"

namespace eb {

void BossFightStatus::awake() {
    if (!instance) instance = gameObject().getComponentRef<BossFightStatus>();
}

bool BossFightStatus::finished() {
    BossFightStatus* fight = instance.get();
    return fight && fight->isFinisBoss;
}

void BossFightStatus::describe(ComponentRegistry& r) {
    r.add<BossFightStatus>("BossFightStatus").field("isFinisBoss", &BossFightStatus::isFinisBoss);
}

}  // namespace eb
