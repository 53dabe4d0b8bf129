/*
 * Switches a group of controls on or off from the stored touch mode and the device last used.
 * start() loads the mode before its first update(), which then runs on device changes as well as
 * each frame.
 */
#include "player/TouchControlsVisibility.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace eb {

bool TouchControlsVisibility::shown(PlayerSettings::TouchMode mode, Input::Device lastDevice) {
    switch (mode) {
        case PlayerSettings::TouchMode::Always:
            return true;
        case PlayerSettings::TouchMode::Never:
            return false;
        case PlayerSettings::TouchMode::Automatic:
            break;
    }
    // Only Automatic gets this far; the other two modes ignore the device.
    return lastDevice == Input::Device::Touch;
}

void TouchControlsVisibility::start() {
    // Read once a run: the Controls page is not reachable from inside a level.
    mode = PlayerSettings::load(Engine::current().services().persistentDataPath).touchMode;
    Engine::current().input().watchDevice(*this, [this](Input::Device) { update(); });
    update();
}

void TouchControlsVisibility::update() {
    if (!_controls) return;
    bool show = shown(mode, Engine::current().input().lastDevice());
    // Compared first, so setActive() is called only on a real change and not every frame.
    if (_controls->activeSelf() != show) _controls->setActive(show);
}

void TouchControlsVisibility::describe(ComponentRegistry& r) {
    r.add<TouchControlsVisibility>("TouchControlsVisibility")
        .field("_controls", &TouchControlsVisibility::_controls);
}

}  // namespace eb
