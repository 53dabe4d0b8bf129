#include "flow/SaveProblemNotice.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void SaveProblemNotice::start() {
    update();
}

// Each frame, so that a save that fails while the scene is open is told at once.
void SaveProblemNotice::update() {
    if (SaveState::takeSaveProblemNotice()) setShown(_notice, true);
}

void SaveProblemNotice::describe(ComponentRegistry& r) {
    r.add<SaveProblemNotice>("SaveProblemNotice")
        .field("_notice", &SaveProblemNotice::_notice)
        .hides("Close", &SaveProblemNotice::_notice);
}

}  // namespace eb
