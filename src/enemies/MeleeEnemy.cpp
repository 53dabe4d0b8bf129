#include "enemies/MeleeEnemy.h"

#include "state/SaveState.h"

namespace eb {

void MeleeEnemy::start() {
    if (SaveState* b = SaveState::instance.get()) currentLevelNumber = b->currentLevelNumber;
    startOnRow(currentLevelNumber);
}

}  // namespace eb
