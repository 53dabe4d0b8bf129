#include "content/Bottom.h"
#include "content/PlayerStart.h"
#include "platform/Registry.h"

namespace eb {

// The level markers, by the names level layouts use. Safe to call more than once: the level
// builder calls it before every build, so layouts work whoever sets the registry up.
void registerContentComponents(ComponentRegistry& r) {
    if (!r.find("PlayerStart")) r.add<PlayerStart>("PlayerStart");
    if (!r.find("Bottom")) r.add<Bottom>("Bottom");
}

}  // namespace eb
