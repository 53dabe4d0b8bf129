#include "bosses/BossLostScreen.h"

#include "flow/MenuHelpers.h"
#include "state/SaveState.h"

namespace eb {

void BossLostScreen::start() {
    startRoutine(OpenPlayerName());
}

Routine BossLostScreen::OpenPlayerName() {
    co_await wait(kNameSeconds);
    if (playerName && SaveState::instance)
        playerName->text =
            levelAndName(SaveState::instance->playerUpLevel, SaveState::instance->gameName);
}

}  // namespace eb
