/*
 * Shows restartMenu once, kDelay seconds after this component starts, by way of a routine, so that
 * start itself returns at once.
 */
#include "bosses/BossLostMenuOpener.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"

namespace eb {

void BossLostMenuOpener::start() {
    startRoutine(openLostScreenAfterDelay());
}

Routine BossLostMenuOpener::openLostScreenAfterDelay() {
    co_await wait(kDelay);
    setShown(restartMenu, true);
}

void BossLostMenuOpener::describe(ComponentRegistry& r) {
    r.add<BossLostMenuOpener>("BossLostMenuOpener")
        .field("restartMenu", &BossLostMenuOpener::restartMenu);
}

}  // namespace eb
