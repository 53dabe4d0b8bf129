/*
 * Registers the spikes without fields, as their timing and states are fixed in code.
 */
#include "objects/FloorSpikes.h"

#include "platform/Registry.h"

namespace eb {

void FloorSpikes::describe(ComponentRegistry& r) {
    r.add<FloorSpikes>("FloorSpikes");
}

}  // namespace eb
