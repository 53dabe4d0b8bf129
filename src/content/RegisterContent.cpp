#include "content/FallOutZone.h"
#include "content/PlayerStart.h"
#include "platform/Registry.h"

namespace eb {

// The level markers, by the names level layouts use.
void registerContentComponents(ComponentRegistry& r) {
    r.add<PlayerStart>("PlayerStart");
    r.add<FallOutZone>("FallOutZone");
}

}  // namespace eb
