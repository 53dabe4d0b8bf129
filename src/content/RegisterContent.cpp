#include "content/FallOutZone.h"
#include "content/LevelLayoutPicker.h"
#include "content/PlayerStart.h"
#include "platform/Registry.h"
#include "player/CameraFollow.h"

namespace eb {

// The level markers, by the names level layouts use, and the level scene's layout switch.
void registerContentComponents(ComponentRegistry& r) {
    r.add<PlayerStart>("PlayerStart");
    r.add<FallOutZone>("FallOutZone");
    r.add<LevelLayoutPicker>("LevelLayoutPicker")
        .field("Level", &LevelLayoutPicker::Level)
        .field("maps", &LevelLayoutPicker::maps)
        .field("parentObject", &LevelLayoutPicker::parentObject)
        .field("levelCamera", &LevelLayoutPicker::levelCamera);
}

}  // namespace eb
