#include "flow/Load.h"

#include "flow/MenuHelpers.h"
#include "platform/Engine.h"
#include "state/Base.h"

namespace eb {

const char* Load::destinationFor(int goGameStatus) {
    switch (goGameStatus) {
        case kGoLevel:
            return "LGAME";
        case kGoBoss:
            return "BGAME";
        default:
            return "PUBLIC";
    }
}

void Load::awake() {
    // A run left from its pause menu may have stopped the clock; the wait below counts game time.
    Time::setTimeScale(1.0f);
    startRoutine(OpenNextScene());
}

Routine Load::OpenNextScene() {
    co_await wait(kLoadSeconds);
    int status = Base::instance ? Base::instance->goGameStatus : 0;
    loadScene(destinationFor(status));
}

}  // namespace eb
