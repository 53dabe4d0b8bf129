#pragma once

#include <string>

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// The finish door's trigger, in front of the door. A warrior with fewer than three keys sees
// a notice while it stands there; with three or more the door opens on the touch: the
// barrier goes, both wings play their opening and the trigger itself is removed a second
// later. Leaving the trigger hides the notice; the door can be tried any number of times.
class FinishDoor : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr int kKeysNeeded = 3;
    static constexpr double kRemoveDelay = 1.0;  // seconds after opening

    ObjRef finishDoorObject_01, finishDoorObject_02;  // wings, animated by "OpenTrue"
    ObjRef colliderBlock;                             // solid barrier while shut
    ObjRef keyError;                                  // not-enough-keys notice
    std::string stoneClip;

    void start() override;
    void onTriggerEnter(BoxCollider2D& other) override;
    void onTriggerExit(BoxCollider2D& other) override;
};

}  // namespace eb
