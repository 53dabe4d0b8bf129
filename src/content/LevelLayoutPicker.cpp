/*
 * On waking, turns the saved level number into one visible layout: the number is checked against
 * the layouts and the maps, the layout is built from its map while hidden, then shown, and its
 * bounds go to the camera. A number without a layout or a map is logged and ends the work before
 * anything is built.
 */
#include "content/LevelLayoutPicker.h"

#include <spdlog/spdlog.h>

#include "content/LevelBuilder.h"
#include "game/MenuActions.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "player/CameraFollow.h"
#include "state/SaveState.h"

namespace eb {

void LevelLayoutPicker::awake() {
    // The number is a zero-based index; without a save state it is 0, the first layout.
    int level = SaveState::instance ? SaveState::instance->currentLevelNumber : 0;
    if (level < 0 || level >= int(Level.size()) || !Level[std::size_t(level)]) {
        spdlog::error("LevelLayoutPicker: no layout for level index {} ({} layouts)", level,
                      Level.size());
        return;
    }
    GameObject& layout = *Level[std::size_t(level)];
    if (level >= int(maps.size())) {
        spdlog::error("LevelLayoutPicker: no map for level index {} ({} maps)", level, maps.size());
        return;
    }
    // Built while still hidden, so that its objects wake together when it is shown, and in
    // place, so that the level plays as it did when every layout was built with the scene.
    Scene& scene = *gameObject().scene();
    std::vector<std::string> faults;
    scene.buildInPlace(layout,
                       [&] { faults = buildLevelMap(scene, layout, maps[std::size_t(level)]); });
    // Map faults are only logged: the layout is still shown with whatever could be built.
    for (const std::string& fault : faults) spdlog::error("{}", fault);
    setShown(Level[std::size_t(level)], true);
    if (!levelCamera) return;
    // A layout without bounds leaves the camera's own setting as it was.
    if (GameObject* bounds = layout.findChild("CameraBounds"))
        levelCamera->cBounds = bounds->getComponentRef<BoxCollider2D>();
    else
        spdlog::warn("LevelLayoutPicker: layout \"{}\" has no CameraBounds", layout.name);
}

void LevelLayoutPicker::describe(ComponentRegistry& r) {
    r.add<LevelLayoutPicker>("LevelLayoutPicker")
        .field("Level", &LevelLayoutPicker::Level)
        .field("maps", &LevelLayoutPicker::maps)
        .field("parentObject", &LevelLayoutPicker::parentObject)
        .field("levelCamera", &LevelLayoutPicker::levelCamera);
}

}  // namespace eb
