/*
 * Keeps the state of controls and axes and turns queued events into handler calls. Queued changes
 * wait until dispatch applies them in order, whereas noteDevice and setAxisNow take effect at
 * once. Handlers are tied to a component and run only while it exists and is active and enabled.
 */
#include "platform/Input.h"

#include <algorithm>

namespace eb {

void Input::queueControl(std::string control, bool down) {
    queue_.push_back({std::move(control), false, down, 0.0f});
}

bool Input::wentDown(std::string_view control) const {
    return std::find(wentDown_.begin(), wentDown_.end(), control) != wentDown_.end();
}

void Input::queueAxis(std::string axis, float value) {
    queue_.push_back({std::move(axis), true, false, value});
}

bool Input::held(std::string_view control) const {
    auto it = held_.find(control);
    return it != held_.end() && it->second;
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxisNow(std::string_view name, float value) {
    axes_[std::string(name)] = value;
}

void Input::noteDevice(Device device) {
    if (deviceHeld_ && !inFrame_) return;
    // Noted even when the device is the same as before; only the watchers are limited to real
    // changes.
    deviceNotes_.push_back(device);
    if (device == lastDevice_) return;
    lastDevice_ = device;
    std::erase_if(deviceWatches_, [](const DeviceWatch& w) { return !w.owner; });
    // A handler may add a watch, which could reallocate the vector, so the loop runs over a copy.
    auto watches = deviceWatches_;
    for (const DeviceWatch& w : watches)
        if (w.owner && w.owner->isActiveAndEnabled()) w.handler(device);
}

std::vector<Input::Device> Input::takeDeviceNotes() {
    std::vector<Device> notes;
    notes.swap(deviceNotes_);
    return notes;
}

void Input::restoreState(Device device, std::map<std::string, bool, std::less<>> held,
                         std::map<std::string, float, std::less<>> axes) {
    // Set directly: neither watchers nor bound handlers hear of a restored state.
    lastDevice_ = device;
    held_ = std::move(held);
    axes_ = std::move(axes);
    queue_.clear();
    deviceNotes_.clear();
    wentDown_.clear();
}

void Input::watchDevice(Component& owner, std::function<void(Device)> handler) {
    Ref<Component> ref;
    for (auto& c : owner.gameObject().components())
        if (c.get() == &owner) ref = Ref<Component>(c);
    deviceWatches_.push_back({ref, std::move(handler)});
}

void Input::bind(std::string control, Component& owner, std::function<void(bool)> handler) {
    Ref<Component> ref;
    for (auto& c : owner.gameObject().components())
        if (c.get() == &owner) ref = Ref<Component>(c);
    bindings_.push_back({std::move(control), ref, std::move(handler)});
}

void Input::dispatch() {
    std::erase_if(bindings_, [](const Binding& b) { return !b.owner; });
    wentDown_.clear();
    if (queue_.empty()) return;
    std::vector<Event> events;
    // Events that a handler queues land in the emptied queue and wait for the next dispatch.
    events.swap(queue_);
    for (const Event& e : events) {
        if (e.isAxis) {
            axes_[e.name] = e.value;
            continue;
        }
        bool& h = held_[e.name];
        // A repeated down, or an up for a control never pressed, changes nothing and reaches no
        // handler.
        if (h == e.down) continue;
        h = e.down;
        if (e.down) wentDown_.push_back(e.name);
        // Copied for each event, so a binding made by a handler already hears the next event of
        // this pass.
        auto bindings = bindings_;
        for (const Binding& b : bindings)
            if (b.control == e.name && b.owner && b.owner->isActiveAndEnabled()) b.handler(e.down);
    }
}

}  // namespace eb
