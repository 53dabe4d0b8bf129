/*
 * Runs one routine from start(): it waits kDelay and then shows the menu that the content has set
 * in the registered field.
 */
#include "run/RestartMenuOpener.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"

namespace eb {

void RestartMenuOpener::start() {
    startRoutine(openRestartMenuAfterDelay());
}

Routine RestartMenuOpener::openRestartMenuAfterDelay() {
    co_await wait(kDelay);
    setShown(restartMenu, true);
}

void RestartMenuOpener::describe(ComponentRegistry& r) {
    r.add<RestartMenuOpener>("RestartMenuOpener")
        .field("restartMenu", &RestartMenuOpener::restartMenu);
}

}  // namespace eb
