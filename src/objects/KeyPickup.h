#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// A key of the level. When the warrior touches it, it plays its sound and leaves its burst
// effect once, turns invisible at once and is removed 0.7 s later (its collider stays until
// then). Counting keys is the warrior's own work.
class KeyPickup : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kRemoveDelay = 0.7;  // seconds after collection

    ObjRef keyParticle;  // particle child, hidden on collection
    ObjRef keyExp;       // burst effect template
    std::string keyClip;

    void onTriggerEnter(BoxCollider2D& other) override;

private:
    Routine vanish();

    bool collectable = true;  // the key can still be collected
};

}  // namespace eb
