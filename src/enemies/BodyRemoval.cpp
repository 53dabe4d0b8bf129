/*
 * Deactivates before scheduling the destruction, so contacts end while the tree exists.
 */
#include "enemies/BodyRemoval.h"

#include "platform/Engine.h"

namespace eb {

void destroyWithBody(GameObject& object) {
    object.setActive(false);
    destroy(object, kBodyReleaseSeconds);
}

}  // namespace eb
