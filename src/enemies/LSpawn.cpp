/*
 * Starts the enemy on the spawn row of the current level number.
 */
#include "enemies/LSpawn.h"

#include "state/Base.h"

namespace eb {

void LSpawn::start() {
    if (Base* b = Base::instance.get()) currentLevelNumber = b->currentLevelNumber;
    startOnRow(currentLevelNumber);
}

}  // namespace eb
