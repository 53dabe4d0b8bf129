/*
 * Turns on the current level's layout during `awake` and hands that layout's bounds to the camera.
 * With no save state it falls back to index 0.
 */
#include "run/LevelLayoutPicker.h"

#include <spdlog/spdlog.h>

#include "flow/MenuHelpers.h"
#include "platform/Physics.h"
#include "player/CameraFollow.h"
#include "state/SaveState.h"

namespace eb {

void LevelLayoutPicker::awake() {
    int level = SaveState::instance ? SaveState::instance->currentLevelNumber : 0;
    // An empty slot is treated like an index out of range, which makes the dereference below
    // valid.
    if (level < 0 || level >= int(Level.size()) || !Level[std::size_t(level)]) {
        spdlog::error("LevelLayoutPicker: no layout for level index {} ({} layouts)", level,
                      Level.size());
        return;
    }
    GameObject& layout = *Level[std::size_t(level)];
    setShown(Level[std::size_t(level)], true);
    if (!levelCamera) return;
    // Searched inside the chosen layout, so layouts can share the child name. When it is missing,
    // the camera keeps the bounds it had.
    if (GameObject* bounds = layout.findChild("CameraBounds"))
        levelCamera->cBounds = bounds->getComponentRef<BoxCollider2D>();
    else
        spdlog::warn("LevelLayoutPicker: layout \"{}\" has no CameraBounds", layout.name);
}

}  // namespace eb
