#include "content/FallOutZone.h"
#include "content/LevelLayoutPicker.h"
#include "content/PlayerStart.h"
#include "platform/Registry.h"

namespace eb {

// The level markers and the level scene's layout switch.
void registerContentComponents(ComponentRegistry& r) {
    describeAll<PlayerStart, FallOutZone, LevelLayoutPicker>(r);
}

}  // namespace eb
