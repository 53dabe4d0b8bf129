#include "flow/SaveProblemNotice.h"

#include "flow/MenuHelpers.h"
#include "state/Base.h"

namespace eb {

void SaveProblemNotice::start() {
    if (Base::takeSaveProblemNotice()) setShown(_notice, true);
}

void SaveProblemNotice::Close() {
    setShown(_notice, false);
}

}  // namespace eb
