/*
 * Turns SDL events into input queued for the engine. Keys, gamepad buttons, triggers and menu
 * sticks all end in control(), which counts how many of them hold each named control. Controls
 * that steer an axis go on to updateAxes(), which adds them to the analogue sticks. Mouse and
 * fingers become numbered pointers for the interface. The constructor builds the lookup tables,
 * setBindings() rebuilds those for keys and buttons, and releaseAll() puts counts, sticks,
 * triggers and pointers back to rest together.
 */
#include "platform/sdl/InputMapper.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eb {

namespace {

// The layout content/controls.json names for a gamepad of this type.
const char* layoutOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return "playstation";
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
            return "nintendo";
        default:
            return ControlScheme::kDefaultPadLayout;
    }
}

#ifdef __EMSCRIPTEN__
// The browser's gamepads shake through their vibration actuators, where the browser has them.
EM_JS(void, rumblePageGamepads, (double strength, int ms), {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i) {
        var actuator = pads[i] && pads[i].vibrationActuator;
        if (!actuator || !actuator.playEffect) continue;
        var effect = {duration : ms, strongMagnitude : strength, weakMagnitude : strength * 0.6};
        var played = actuator.playEffect("dual-rumble", effect);
        // playEffect returns a promise; catching it keeps a refused effect from surfacing as an
        // unhandled rejection.
        if (played && played.catch) played.catch(function(){});
    }
});
#endif

// -32768 divided by 32767 falls just below -1, hence the clamp. Nothing is rescaled past the dead
// zone: 8000 (0.244) gives 0, while 9000 gives about 0.275.
float stick(Sint16 v) {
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

// Rebuilds the whole button table. One button may hold several controls, so a menu control is
// appended beside the game control on the same button instead of replacing it.
void InputMapper::bindPadButtons(const std::map<std::string, std::string>& buttons) {
    padButtons_.clear();
    auto add = [this](const std::string& name, const std::string& controlName) {
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID)
            spdlog::error("controls: no gamepad button called \"{}\" (for {}); left out", name,
                          controlName);
        else
            padButtons_[Uint8(b)].push_back(controlName);
    };
    for (const auto& [name, controlName] : buttons) add(name, controlName);
    // The player's bindings never move the menu buttons.
    for (const auto& [name, controlName] : scheme_.menu.padButtons) add(name, controlName);
}

// Sticks and triggers are resolved only here; setBindings() later replaces just keys and buttons.
void InputMapper::resolvePad() {
    bindPadButtons(scheme_.padButtons);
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
    for (const auto& [name, directions] : scheme_.menu.padSticks)
        if (auto a = axisNamed(name, "the menus"); a != SDL_CONTROLLER_AXIS_INVALID)
            menuSticks_[Uint8(a)] = {directions.negative, directions.positive, 0};
}

void InputMapper::setBindings(const PlayerSettings& settings) {
    bindKeys(settings.keys);
    // The settings list buttons under each control, while bindPadButtons() wants a control for
    // each button, so the map is turned round; a button listed under two controls keeps the later
    // one.
    std::map<std::string, std::string> buttons;  // button -> control
    for (const auto& [control, names] : settings.pad)
        for (const auto& name : names) buttons[name] = control;
    bindPadButtons(buttons);
}

void InputMapper::bindKeys(const std::map<std::string, std::vector<std::string>>& keys) {
    keyControls_.clear();
    auto menuKeys = scheme_.menu.keys;  // the player's bindings never move the menu keys
    auto both = keys;
    both.merge(menuKeys);
    for (const auto& [controlName, names] : both) {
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
    float w = float(std::max(windowW, 1)), h = float(std::max(windowH, 1));
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat would raise the holder count again, and the single key-up could not bring
            // it back to 0.
            if (e.key.repeat) return true;
            key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.type == SDL_CONTROLLERBUTTONDOWN) notePadLayout(e.cbutton.which);
            padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis.axis, e.caxis.value);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const char* name = SDL_GameControllerName(pad);
                spdlog::info("gamepad connected: {}", name ? name : "(no name)");
                // On arrival the event carries a device index, on removal an instance id, so the
                // instance id is what pads_ keeps.
                pads_.push_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
            } else
                spdlog::warn("gamepad {}: {}", e.cdevice.which, SDL_GetError());
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            std::erase(pads_, e.cdevice.which);
            spdlog::info("gamepad disconnected");
            // Holder counts do not say which device holds a control, so everything is let go, keys
            // and pointers included.
            releaseAll();
            if (onGamepadLost) onGamepadLost();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes out of touches are dropped, as the finger events already
            // bring the same press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            // Pointer phases are 0 for a press, 1 for a move and 2 for a release.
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

// Window y runs down and canvas y up: a point a quarter of the way down the window (y01 = 0.25)
// lands at 0.75 of the canvas height.
Vec2 InputMapper::toCanvas(float x01, float y01) const {
    Vec2 canvas = UIElement::canvasSize();
    return {x01 * canvas.x, (1.0f - y01) * canvas.y};
}

// A finger not yet in the map takes the next id and keeps it until it is released; ids are not
// handed out twice. The id is copied first because erasing makes the iterator invalid.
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

// With two keys on one control, the first press (0 to 1) queues down, the second (1 to 2) nothing,
// the first release (2 to 1) nothing and the last (1 to 0) queues up. The floor of 0 absorbs a
// key-up that arrives after releaseAll() has cleared the count.
void InputMapper::control(const std::string& name, bool down) {
    int& n = holders_[name];
    int before = n;
    n = std::max(0, n + (down ? 1 : -1));
    if (scheme_.axisSteeredBy(name)) {
        updateAxes();
        return;
    }
    if ((before == 0) != (n == 0)) engine_.input().queueControl(name, n > 0);
}

void InputMapper::key(SDL_Keycode k, bool down) {
    auto it = keyControls_.find(k);
    if (it == keyControls_.end()) return;
    if (down) engine_.input().noteDevice(Input::Device::Keyboard);
    for (const auto& c : it->second) control(c, down);
}

void InputMapper::notePadLayout(SDL_JoystickID pad) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(pad);
    if (controller) engine_.input().setPadLayout(layoutOf(SDL_GameControllerGetType(controller)));
}

void InputMapper::padButton(Uint8 button, bool down) {
    if (down) engine_.input().noteDevice(Input::Device::Gamepad);
    if (auto it = padButtons_.find(button); it != padButtons_.end())
        for (const auto& c : it->second) control(c, down);
}

// Between the two marks the held direction stays as it is: a stick moved to 0.65 presses, still
// holds at 0.5 and lets go at 0.39.
void InputMapper::menuStick(MenuStick& stick, float at) {
    int held = stick.held;
    if (std::fabs(at) >= kMenuStickPressed)
        held = at > 0 ? 1 : -1;
    else if (std::fabs(at) < kMenuStickRest)
        held = 0;
    if (held == stick.held) return;
    // The old direction is let go before the new one is pressed, so a stick flung across within
    // one event never holds both.
    if (stick.held != 0) control(stick.held > 0 ? stick.positive : stick.negative, false);
    stick.held = held;
    if (held != 0) control(held > 0 ? stick.positive : stick.negative, true);
}

void InputMapper::padAxis(Uint8 axis, Sint16 value) {
    if (padSticks_.contains(axis)) {
        float v = stick(value);
        stickAt_[axis] = pointsDown(SDL_GameControllerAxis(axis)) ? -v : v;
        // Only travel past the dead zone counts as using the gamepad, so a slightly drifting stick
        // does not take over from the keyboard.
        if (v != 0.0f) engine_.input().noteDevice(Input::Device::Gamepad);
        updateAxes();
    }
    if (auto it = menuSticks_.find(axis); it != menuSticks_.end()) {
        const float at = std::clamp(float(value) / 32767.0f, -1.0f, 1.0f);
        menuStick(it->second, pointsDown(SDL_GameControllerAxis(axis)) ? -at : at);
    }
    if (auto it = padTriggers_.find(axis); it != padTriggers_.end()) {
        bool pressed = float(value) / 32767.0f > kTriggerPressed;
        // A trigger reports many positions on its way; only crossing the half-way mark may reach
        // control(), or the count would climb with each event.
        if (pressed != it->second.pressed) {
            it->second.pressed = pressed;
            control(it->second.control, pressed);
        }
    }
}

// Opposite controls held together cancel to 0. A held positive control and a stick at 0.5 add up
// to 1.5, which is clamped to 1.
void InputMapper::updateAxes() {
    auto held = [this](const std::string& c) { return holders_[c] > 0 ? 1.0f : 0.0f; };
    for (const ControlScheme::Axis& a : scheme_.axes) {
        float v = held(a.positive) - held(a.negative);
        for (const auto& [stickAxis, steered] : padSticks_)
            if (steered == a.name) v += stickAt_[stickAxis];
        v = std::clamp(v, -1.0f, 1.0f);
        float& sent = axisSent_[a.name];
        // Only a change is queued; axisSent_ starts at 0, so an axis that has not moved yet is not
        // reported.
        if (v != sent) engine_.input().queueAxis(a.name, v);
        sent = v;
    }
}

void InputMapper::rumble(float strength, double seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    // The length is held between 0 and 5 seconds, so 0.25 becomes 250 ms and 8 becomes 5000 ms.
    const auto ms = Uint32(std::clamp(seconds, 0.0, 5.0) * 1000.0);
#ifdef __EMSCRIPTEN__
    rumblePageGamepads(strength, int(ms));
#else
    // The heavy motor takes the strength, the light one a little less.
    const auto low = Uint16(strength * 65535.0f), high = Uint16(strength * 0.6f * 65535.0f);
    for (SDL_JoystickID id : pads_)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id))
            SDL_GameControllerRumble(pad, low, high, ms);
#endif
}

void InputMapper::releaseAll() {
    // Pointers let go off the canvas: no button clicks, the joystick returns to rest.
    const Vec2 away{-1.0f, -1.0f};
    for (const auto& [finger, id] : fingers_) engine_.ui().queuePointer(id, 2, away);
    fingers_.clear();
    if (mouseDown_) engine_.ui().queuePointer(kMousePointer, 2, away);
    mouseDown_ = false;
    // Steering controls are only zeroed here; updateAxes() queues their axes back to 0, so it must
    // run after both the counts and stickAt_ are cleared.
    for (auto& [name, n] : holders_) {
        if (n > 0 && !scheme_.axisSteeredBy(name)) engine_.input().queueControl(name, false);
        n = 0;
    }
    stickAt_.clear();
    // The marks are reset without control(), as the counts are already 0. A stick or trigger still
    // pushed takes hold again at its next movement event.
    for (auto& [axis, stick] : menuSticks_) stick.held = 0;
    for (auto& [axis, trigger] : padTriggers_) trigger.pressed = false;
    updateAxes();
}

}  // namespace eb
