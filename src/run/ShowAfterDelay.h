#pragma once

#include "platform/Object.h"

namespace eb {

class ComponentRegistry;

// Sits on an object that a run shows when it ends (the warrior's death, say): once shown, it
// shows another object (the restart menu, the lost screen) after a short pause, so that the
// player sees the fall or the blow before the menu covers it.
class ShowAfterDelay : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef target;       // what is shown
    double delay = 0.0;  // seconds of game time after this object first wakes

    void start() override;

private:
    Routine ShowTarget();
};

}  // namespace eb
