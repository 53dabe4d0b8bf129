/*
 * Chooses the arena and boss of a fight from the save's boss number and points the camera at that
 * arena's bounds. All of it happens once, in awake; afterwards the shown index tells which pair
 * was chosen.
 */
#include "bosses/ArenaPicker.h"

#include <spdlog/spdlog.h>

#include "game/MenuActions.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "player/CameraFollow.h"
#include "state/SaveState.h"

namespace eb {

void ArenaPicker::awake() {
    // The first picker to wake keeps the shared reference while it lives.
    if (!instance) instance = gameObject().getComponentRef<ArenaPicker>();
    if (_levelImage.empty()) {
        spdlog::error("ArenaPicker: the scene holds no arenas");
        return;
    }
    int wanted = SaveState::instance ? SaveState::instance->currentBossNumber : 0;
    shown = wanted;
    if (wanted < 0 || wanted >= int(_levelImage.size())) {
        // A damaged or foreign save: the whole fight (its reward, its replay's price) is the
        // first boss's, and the next save writes that boss.
        spdlog::error("ArenaPicker: no arena for boss number {} ({} arenas); fighting the first",
                      wanted, _levelImage.size());
        shown = 0;
        // Written back to the save object as well, so code that reads the boss number later agrees
        // with the arena on screen.
        if (SaveState::instance) SaveState::instance->currentBossNumber = 0;
    }
    const std::size_t i = std::size_t(shown);
    setShown(_levelImage[i], true);
    if (i < _levelBoss.size())
        setShown(_levelBoss[i], true);
    else
        spdlog::error("ArenaPicker: arena {} has no boss", shown);
    // The list may hold an empty entry; there are then no bounds to look for.
    if (!fightCamera || !_levelImage[i]) return;
    if (GameObject* bounds = _levelImage[i]->findChild("CameraBounds"))
        fightCamera->cBounds = bounds->getComponentRef<BoxCollider2D>();
    else
        spdlog::warn("ArenaPicker: arena \"{}\" has no CameraBounds", _levelImage[i]->name);
}

void ArenaPicker::describe(ComponentRegistry& r) {
    r.add<ArenaPicker>("ArenaPicker")
        .field("_levelImage", &ArenaPicker::_levelImage)
        .field("_levelBoss", &ArenaPicker::_levelBoss)
        .field("fightCamera", &ArenaPicker::fightCamera);
}

}  // namespace eb
