#include "bosses/BossLostMenuOpener.h"

#include "flow/MenuHelpers.h"

namespace eb {

void BossLostMenuOpener::start() {
    startRoutine(OpenRestartMenu());
}

Routine BossLostMenuOpener::OpenRestartMenu() {
    co_await wait(kDelay);
    setShown(restartMenu, true);
}

}  // namespace eb
