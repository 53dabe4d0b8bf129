/*
 * Delay and target are both registered fields, so content can reuse the routine for different
 * menus; target is read after the wait.
 */
#include "run/ShowAfterDelay.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"

namespace eb {

void ShowAfterDelay::start() {
    startRoutine(ShowTarget());
}

Routine ShowAfterDelay::ShowTarget() {
    co_await wait(delay);
    setShown(target, true);
}

void ShowAfterDelay::describe(ComponentRegistry& r) {
    r.add<ShowAfterDelay>("ShowAfterDelay")
        .field("target", &ShowAfterDelay::target)
        .field("delay", &ShowAfterDelay::delay);
}

}  // namespace eb
