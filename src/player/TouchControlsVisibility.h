#pragma once

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/PlayerSettings.h"

namespace eb {

class ComponentRegistry;

// Shows the level's on-screen controls while the player plays by touch and hides them as soon
// as a key or gamepad button is used, so that nothing covers the play field on a desktop; the
// first touch brings them back. The Controls page can keep them always shown or never shown
// instead (controls.json, "touchControls"). It sits on the panel above the controls, which the
// warrior hides on its own at death and at the finish.
class TouchControlsVisibility : public Component {
public:
    static void describe(ComponentRegistry& r);

    ObjRef _controls;  // the group of on-screen controls shown and hidden

    static bool shown(PlayerSettings::TouchMode mode, Input::Device lastDevice);

    void start() override;
    void update() override;

private:
    PlayerSettings::TouchMode mode = PlayerSettings::TouchMode::Automatic;
};

}  // namespace eb
