/*
 * Opens the restart menu once, `kDelay` seconds after the object starts.
 */
#include "run/LROpen.h"

#include "flow/MenuHelpers.h"

namespace eb {

void LROpen::start() {
    startRoutine(OpenRestartMenu());
}

Routine LROpen::OpenRestartMenu() {
    co_await wait(kDelay);
    setShown(restartMenu, true);
}

}  // namespace eb
