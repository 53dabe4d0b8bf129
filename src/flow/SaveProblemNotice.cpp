/*
 * Asks SaveState at start whether a save problem is waiting to be told, shows the panel if so, and
 * registers "Close" to hide that same panel.
 */
#include "flow/SaveProblemNotice.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void SaveProblemNotice::start() {
    if (SaveState::takeSaveProblemNotice()) setShown(_notice, true);
}

void SaveProblemNotice::describe(ComponentRegistry& r) {
    r.add<SaveProblemNotice>("SaveProblemNotice")
        .field("_notice", &SaveProblemNotice::_notice)
        .hides("Close", &SaveProblemNotice::_notice);
}

}  // namespace eb
