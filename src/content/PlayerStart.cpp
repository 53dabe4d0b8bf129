/*
 * Registers the marker component by name, with no fields for content.
 */
#include "content/PlayerStart.h"

#include "platform/Registry.h"

namespace eb {

void PlayerStart::describe(ComponentRegistry& r) {
    r.add<PlayerStart>("PlayerStart");
}

}  // namespace eb
