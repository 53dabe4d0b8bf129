#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

// The plain state of the game's controls. Touch buttons, keys, gamepads and scripts all fill
// it; the game binds handlers to control names ("Jump", "Fire", "Dash", "Skill1" ...) and reads
// the axes ("Horizontal"). Events queued from outside are applied at the start of a frame.
class Input {
public:
    // What the player used last: the on-screen controls hide for keys and gamepads and come
    // back on the first touch; prompts name the keys or the gamepad's buttons.
    enum class Device {
        Touch,     // a finger, or the mouse standing in for one
        Keyboard,  // the keys
        Gamepad    // a gamepad's buttons or sticks
    };
    static bool keysOrPad(Device d) { return d != Device::Touch; }

    Device lastDevice() const { return lastDevice_; }
    // The backends say which device each press came from; a change is told at once to the
    // watchers, so that a touch can land on the controls it brings back.
    void noteDevice(Device device);
    // The layout of the gamepad used last, as content/controls.json names them ("xbox",
    // "playstation", "nintendo"): prompts call its buttons by what is printed on them.
    const std::string& padLayout() const { return padLayout_; }
    void setPadLayout(std::string layout) { padLayout_ = std::move(layout); }
    // `handler` runs whenever the device in use changes. It ends when `owner` is removed.
    void watchDevice(Component& owner, std::function<void(Device)> handler);

    // Shakes the gamepad in hand, `strength` 0 to 1 for `seconds`; the backend says how (SDL's
    // rumble, the browser's vibration actuator), nothing without one.
    void rumble(float strength, double seconds) const {
        if (rumbler_) rumbler_(strength, seconds);
    }
    void setRumbler(std::function<void(float, double)> rumbler) { rumbler_ = std::move(rumbler); }

    // Queue a control going down or up; applied in the next frame's input pass.
    void queueControl(std::string control, bool down);
    void queueAxis(std::string axis, float value);

    bool held(std::string_view control) const;
    // Whether the control went down in the last input pass (this frame's, once it has run).
    bool wentDown(std::string_view control) const;
    float axis(std::string_view name) const;
    void setAxisNow(std::string_view name, float value);

    // `handler(true)` when the control goes down, `handler(false)` when it goes up. The
    // binding ends when `owner` is removed.
    void bind(std::string control, Component& owner, std::function<void(bool)> handler);

    // Applies the queued events and calls the bound handlers.
    void dispatch();

    // A control or axis waiting for the next input pass.
    struct Event {
        std::string name;
        bool isAxis;
        bool down;
        float value;
    };
    // The events waiting for the next input pass; a replay puts its own in their place.
    std::vector<Event>& waiting() { return queue_; }
    // The device changes noted since the last call, oldest first (a run's recording keeps them).
    std::vector<Device> takeDeviceNotes();
    // While held, device changes that come from outside a frame are ignored (a replay shows
    // what the recorded player used, whatever the watching player touches); those that a frame's
    // own input brings (a replayed touch) still count.
    void holdDevice(bool held) { deviceHeld_ = held; }
    // The engine says when a frame runs.
    void setInFrame(bool inFrame) { inFrame_ = inFrame; }
    // The held controls and the axes, as a run starts with them and a replay restores them.
    const std::map<std::string, bool, std::less<>>& heldControls() const { return held_; }
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }
    void restoreState(Device device, std::map<std::string, bool, std::less<>> held,
                      std::map<std::string, float, std::less<>> axes);

private:
    struct Binding {
        std::string control;
        Ref<Component> owner;
        std::function<void(bool)> handler;
    };
    std::vector<Event> queue_;
    Device lastDevice_ = Device::Touch;
    std::vector<Device> deviceNotes_;
    bool deviceHeld_ = false;
    bool inFrame_ = false;
    std::string padLayout_ = "xbox";
    std::function<void(float, double)> rumbler_;
    std::map<std::string, bool, std::less<>> held_;
    std::vector<std::string> wentDown_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Binding> bindings_;
    struct DeviceWatch {
        Ref<Component> owner;
        std::function<void(Device)> handler;
    };
    std::vector<DeviceWatch> deviceWatches_;
};

}  // namespace eb
