#include "flow/LoadingRouter.h"

#include "game/MenuActions.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

const char* LoadingRouter::destinationFor(int goGameStatus) {
    switch (goGameStatus) {
        case kGoLevel:
            return scenes::kLevel;
        case kGoBoss:
            return scenes::kBossFight;
        default:
            return scenes::kHub;
    }
}

void LoadingRouter::awake() {
    // A run left from its pause menu may have stopped the clock; the wait below counts game time.
    Time::setTimeScale(1.0f);
    startRoutine(openNextSceneAfterWait());
}

Routine LoadingRouter::openNextSceneAfterWait() {
    co_await wait(kLoadSeconds);
    int status = SaveState::instance ? SaveState::instance->goGameStatus : 0;
    loadScene(destinationFor(status));
}

void LoadingRouter::describe(ComponentRegistry& r) {
    r.add<LoadingRouter>("LoadingRouter");
}

}  // namespace eb
