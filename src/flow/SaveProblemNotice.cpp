#include "flow/SaveProblemNotice.h"

#include "flow/MenuHelpers.h"
#include "state/SaveState.h"

namespace eb {

void SaveProblemNotice::start() {
    if (SaveState::takeSaveProblemNotice()) setShown(_notice, true);
}

void SaveProblemNotice::Close() {
    setShown(_notice, false);
}

}  // namespace eb
