/*
 * Registers the blade by name alone, with no fields added.
 */
#include "objects/SwingingBlade.h"

#include "platform/Registry.h"

namespace eb {

void SwingingBlade::describe(ComponentRegistry& r) {
    r.add<SwingingBlade>("SwingingBlade");
}

}  // namespace eb
