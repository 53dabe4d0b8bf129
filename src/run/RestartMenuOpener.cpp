#include "run/RestartMenuOpener.h"

#include "flow/MenuHelpers.h"

namespace eb {

void RestartMenuOpener::start() {
    startRoutine(OpenRestartMenu());
}

Routine RestartMenuOpener::OpenRestartMenu() {
    co_await wait(kDelay);
    setShown(restartMenu, true);
}

}  // namespace eb
