#include "platform/Registry.h"
#include "player/Joystick.h"
#include "player/TouchControlsVisibility.h"

namespace eb {

// The on-screen joystick and the switch that shows and hides the on-screen controls by the
// device last used.
void registerJoystickComponents(ComponentRegistry& r) {
    describeAll<Joystick, TouchControlsVisibility>(r);
}

}  // namespace eb
