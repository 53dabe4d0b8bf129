#pragma once

#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// An effect that bursts after a set time: one copy of another effect at each of its offsets,
// in order, then it removes itself (also when it has no burst effect).
class DelayedBurst : public Component {
public:
    static void describe(ComponentRegistry& r);

    float destroyTimer = 1.0f;      // seconds before the burst
    ObjRef destroyEffect;           // template copied at each offset; may be empty
    std::vector<Vec2> posParticle;  // offsets from the object's position, units

    void start() override;

private:
    Routine burstAfterTimer();
};

}  // namespace eb
