#include "platform/Registry.h"
#include "player/Joystick.h"
#include "player/TouchControlsVisibility.h"

namespace eb {

// The on-screen joystick, by the name the level interface uses, and the switch that shows and
// hides the on-screen controls by the device last used.
void registerJoystickComponents(ComponentRegistry& r) {
    r.add<Joystick>("Joystick").field("pos", &Joystick::pos);
    r.add<TouchControlsVisibility>("TouchControlsVisibility")
        .field("_controls", &TouchControlsVisibility::_controls);
}

}  // namespace eb
