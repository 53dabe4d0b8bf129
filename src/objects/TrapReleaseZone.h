#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eb {

class ComponentRegistry;

// The zone that releases a hidden trap: the warrior's first step into it shows the trap (a
// flying trap, a falling barrel: any object), and a second later the zone is gone.
class TrapReleaseZone : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr double kRemoveDelay = 1.0;  // seconds from the first entry

    ObjRef releasedTrap;   // the trap it releases, hidden until then
    bool obsInfo = false;  // the zone has been entered

    void onTriggerEnter(BoxCollider2D& other) override;

private:
    Routine removeAfterDelay();
};

}  // namespace eb
