#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The fall-out zone of a level: a wide trigger below everything walkable. Touching it is a
// fall, never a floor, so on waking it tags its object "Bottom" and makes its box colliders
// triggers whatever the layout gave them; the warrior's hit receiver does the rest.
class FallOutZone final : public Component {
public:
    static void describe(ComponentRegistry& r);

    void awake() override;
};

}  // namespace eb
