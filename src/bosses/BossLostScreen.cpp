/*
 * Writes the level and name label once, kNameSeconds after the screen starts; the save state is
 * looked up after the wait, so the text shows the values of that moment.
 */
#include "bosses/BossLostScreen.h"

#include "game/MenuActions.h"
#include "platform/Registry.h"
#include "state/SaveState.h"

namespace eb {

void BossLostScreen::start() {
    startRoutine(writePlayerNameAfterDelay());
}

Routine BossLostScreen::writePlayerNameAfterDelay() {
    co_await wait(kNameSeconds);
    if (playerName && SaveState::instance)
        playerName->text =
            levelAndName(SaveState::instance->playerUpLevel, SaveState::instance->gameName);
}

void BossLostScreen::describe(ComponentRegistry& r) {
    r.add<BossLostScreen>("BossLostScreen").field("playerName", &BossLostScreen::playerName);
}

}  // namespace eb
