#include "bosses/BossLostScreen.h"

#include "flow/MenuHelpers.h"
#include "state/Base.h"

namespace eb {

void BossLostScreen::start() {
    startRoutine(OpenPlayerName());
}

Routine BossLostScreen::OpenPlayerName() {
    co_await wait(kNameSeconds);
    if (playerName && Base::instance)
        playerName->text = levelAndName(Base::instance->playerUpLevel, Base::instance->gameName);
}

}  // namespace eb
