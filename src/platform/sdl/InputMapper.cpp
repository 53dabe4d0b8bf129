/*
 * Turns SDL keyboard, gamepad, mouse and touch events into named controls, axis values and canvas
 * pointers queued on the engine. Names from the control scheme are resolved to SDL codes in
 * advance, so an event needs only map lookups. Keys, buttons and triggers meet in one count of
 * holders per control, and axes are recomputed from those counts and the stick positions. Controls
 * and axes are queued only when their state changes, and releaseAll() lets go of whatever is still
 * held.
 */
#include "platform/sdl/InputMapper.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eb {

namespace {

float stick(Sint16 v) {
    // The range is -32768..32767, so the lowest value divides to slightly below -1 and needs the
    // clamp. Values inside the dead zone become 0; those outside are not rescaled.
    float f = std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(f) < InputMapper::kStickDeadZone ? 0.0f : f;
}

// SDL's stick axes point down; the game's point up.
bool pointsDown(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

}  // namespace

InputMapper::InputMapper(Engine& engine, const ControlScheme& scheme)
    : engine_(engine), scheme_(scheme) {
    resolvePad();
    bindKeys(scheme_.keys);
}

// Translates the scheme's gamepad names into SDL button and axis numbers. A name SDL does not know
// is skipped, so one bad entry does not cost the others.
void InputMapper::resolvePad() {
    for (const auto& [name, controlName] : scheme_.padButtons) {
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID)
            spdlog::error("controls: no gamepad button called \"{}\" (for {}); left out", name,
                          controlName);
        else
            padButtons_[Uint8(b)] = controlName;
    }
    auto axisNamed = [](const std::string& name, const std::string& what) {
        SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
        if (a == SDL_CONTROLLER_AXIS_INVALID)
            spdlog::error("controls: no gamepad axis called \"{}\" (for {}); left out", name, what);
        return a;
    };
    for (const auto& [name, axisName] : scheme_.padSticks)
        if (auto a = axisNamed(name, axisName); a != SDL_CONTROLLER_AXIS_INVALID)
            padSticks_[Uint8(a)] = axisName;
    for (const auto& [name, controlName] : scheme_.padTriggers)
        if (auto a = axisNamed(name, controlName); a != SDL_CONTROLLER_AXIS_INVALID)
            padTriggers_[Uint8(a)] = {controlName, false};
}

void InputMapper::setBindings(const PlayerSettings& settings) {
    bindKeys(settings.keys);
}

// Replaces all key bindings. A control may have several keys, and a key listed under several
// controls drives each of them, hence the list per key.
void InputMapper::bindKeys(const std::map<std::string, std::vector<std::string>>& keys) {
    keyControls_.clear();
    for (const auto& [controlName, names] : keys) {
        for (const auto& n : names) {
            SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
            if (k == SDLK_UNKNOWN) {
                spdlog::warn("controls: no key called \"{}\" (for {})", n, controlName);
                continue;
            }
            keyControls_[k].push_back(controlName);
        }
    }
}

bool InputMapper::handle(const SDL_Event& e, int windowW, int windowH) {
    // At least 1, so a window reported with zero size does not divide by zero below.
    float w = float(std::max(windowW, 1)), h = float(std::max(windowH, 1));
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats must be dropped: each would add a holder in control(), while the key sends
            // only one release.
            if (e.key.repeat) return true;
            key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis.axis, e.caxis.value);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends button and axis events only for a gamepad that has been opened. In this
            // event `which` is a device index.
            if (!SDL_GameControllerOpen(e.cdevice.which))
                spdlog::warn("gamepad {}: {}", e.cdevice.which, SDL_GetError());
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches; taking them here would make one finger
            // act twice. The finger cases below skip the reverse, touches made from the mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            // Phases are 0 for down, 1 for move and 2 for up.
            pointer(kMousePointer, mouseDown_ ? 0 : 2, toCanvas(e.button.x / w, e.button.y / h));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            pointer(kMousePointer, 1, toCanvas(e.motion.x / w, e.motion.y / h));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
            int id = fingerPointer(e.tfinger.fingerId, phase == 2);
            pointer(id, phase, toCanvas(e.tfinger.x, e.tfinger.y));
            return true;
        }
        default:
            return false;
    }
}

Vec2 InputMapper::toCanvas(float x01, float y01) const {
    Vec2 canvas = UIElement::canvasSize();
    // Window coordinates run down from the top, canvas ones up from the bottom: a quarter down a
    // canvas 1000 high is y = 750.
    return {x01 * canvas.x, (1.0f - y01) * canvas.y};
}

// A finger keeps one pointer number from its first event to its release. The entry is erased on
// release, so the next touch gets a new number even if SDL reuses the finger's id.
int InputMapper::fingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) it = fingers_.emplace(finger, nextFinger_++).first;
    int id = it->second;
    if (release) fingers_.erase(it);
    return id;
}

void InputMapper::pointer(int id, int phase, Vec2 canvas) {
    engine_.ui().queuePointer(id, phase, canvas, id == kMousePointer);
    if (phase == 0 && onPointerDown) onPointerDown(canvas);
}

// Counts how many inputs hold a control, so only the first press and the last release are queued.
// With two keys on one control the count goes 0, 1, 2, 1, 0, and only the steps 0 to 1 and 1 to 0
// are sent.
void InputMapper::control(const std::string& name, bool down) {
    int& n = holders_[name];
    int before = n;
    // After releaseAll() the real key-up still arrives; without the floor the count would drop to
    // -1 and the next press would only bring it back to 0.
    n = std::max(0, n + (down ? 1 : -1));
    // A control that steers an axis reaches the engine only as that axis's value.
    if (scheme_.axisSteeredBy(name)) {
        updateAxes();
        return;
    }
    if ((before == 0) != (n == 0)) engine_.input().queueControl(name, n > 0);
}

void InputMapper::key(SDL_Keycode k, bool down) {
    auto it = keyControls_.find(k);
    if (it == keyControls_.end()) return;
    if (down) engine_.input().noteDevice(Input::Device::KeysOrPad);
    for (const auto& c : it->second) control(c, down);
}

void InputMapper::padButton(Uint8 button, bool down) {
    if (down) engine_.input().noteDevice(Input::Device::KeysOrPad);
    if (auto it = padButtons_.find(button); it != padButtons_.end()) control(it->second, down);
}

void InputMapper::padAxis(Uint8 axis, Sint16 value) {
    if (padSticks_.contains(axis)) {
        float v = stick(value);
        stickAt_[axis] = pointsDown(SDL_GameControllerAxis(axis)) ? -v : v;
        // Drift inside the dead zone reads as 0 and so does not count as using the gamepad.
        if (v != 0.0f) engine_.input().noteDevice(Input::Device::KeysOrPad);
        updateAxes();
    }
    if (auto it = padTriggers_.find(axis); it != padTriggers_.end()) {
        bool pressed = float(value) / 32767.0f > kTriggerPressed;
        // A trigger sends many motion events while it moves; only crossing the threshold may reach
        // control(), or each event would count as another holder.
        if (pressed != it->second.pressed) {
            it->second.pressed = pressed;
            control(it->second.control, pressed);
        }
    }
}

// Adds held controls and sticks for each axis, then clamps: a held positive key with the stick at
// 0.5 gives 1.5, sent as 1, and opposite keys cancel to 0.
void InputMapper::updateAxes() {
    auto held = [this](const std::string& c) { return holders_[c] > 0 ? 1.0f : 0.0f; };
    for (const ControlScheme::Axis& a : scheme_.axes) {
        float v = held(a.positive) - held(a.negative);
        for (const auto& [stickAxis, steered] : padSticks_)
            if (steered == a.name) v += stickAt_[stickAxis];
        v = std::clamp(v, -1.0f, 1.0f);
        // The first lookup creates the entry as 0, so an axis that has stayed at rest sends
        // nothing.
        float& sent = axisSent_[a.name];
        if (v != sent) engine_.input().queueAxis(a.name, v);
        sent = v;
    }
}

void InputMapper::releaseAll() {
    // Pointers let go off the canvas: no button clicks, the joystick returns to rest.
    const Vec2 away{-1.0f, -1.0f};
    for (const auto& [finger, id] : fingers_) engine_.ui().queuePointer(id, 2, away);
    fingers_.clear();
    if (mouseDown_) engine_.ui().queuePointer(kMousePointer, 2, away);
    mouseDown_ = false;
    for (auto& [name, n] : holders_) {
        if (n > 0 && !scheme_.axisSteeredBy(name)) engine_.input().queueControl(name, false);
        n = 0;
    }
    stickAt_.clear();
    // The counts were just zeroed, so a trigger still held must register as a new press at its
    // next motion event.
    for (auto& [axis, trigger] : padTriggers_) trigger.pressed = false;
    // Must come last: with the counts and sticks cleared, it queues 0 for each axis last sent as
    // something else.
    updateAxes();
}

}  // namespace eb
