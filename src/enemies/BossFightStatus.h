#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Whether the boss fight is over, as the arena's enemies and the homing skulls read it every
// frame: once the boss is beaten they stop where they are. The boss fight's controller derives
// from this class and raises `isFinisBoss` at the win; a plain BossFightStatus stands in for
// it where no controller runs (fixtures). The first one created in a scene registers itself
// in `instance`.
class BossFightStatus : public Component {
public:
    static void describe(ComponentRegistry& r);

    static inline Ref<BossFightStatus> instance;

    bool isFinisBoss = false;  // the boss is beaten: the fight is finished

    // Takes the slot when it is empty or names a removed object. A controller that overrides
    // awake() calls this one first.
    void awake() override;

    // The registered fight is finished; false where no boss fight runs.
    static bool finished();
};

}  // namespace eb
