/*
 * Picks the spawn table row from the saved level number, keeping the present value when no save
 * state exists.
 */
#include "enemies/MeleeEnemy.h"

#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void MeleeEnemy::start() {
    if (SaveState* b = SaveState::instance.get()) currentLevelNumber = b->currentLevelNumber;
    startOnRow(currentLevelNumber);
}

void MeleeEnemy::describe(ComponentRegistry& r) {
    auto b = r.add<MeleeEnemy>("MeleeEnemy");
    addFields(b);
}

}  // namespace eb
