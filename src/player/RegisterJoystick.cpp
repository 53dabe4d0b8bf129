#include "platform/Registry.h"
#include "player/Joystick.h"

namespace eb {

// The on-screen joystick, by the name the level interface uses.
void registerJoystickComponents(ComponentRegistry& r) {
    r.add<Joystick>("Joystick").field("pos", &Joystick::pos);
}

}  // namespace eb
