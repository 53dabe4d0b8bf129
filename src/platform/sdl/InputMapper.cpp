#include "platform/sdl/InputMapper.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace eb {

namespace {

// Gamepad buttons and the controls they hold (the same ones the on-screen buttons work).
const char* padControl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Jump";
        case SDL_CONTROLLER_BUTTON_X:
            return "Fire";
        case SDL_CONTROLLER_BUTTON_B:
            return "Dash";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Skill1";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "Skill2";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "Skill3";
        case SDL_CONTROLLER_BUTTON_START:
            return "Pause";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Down";
        default:
            return nullptr;
    }
}

bool isAxisControl(const std::string& c) {
    return c == "Left" || c == "Right" || c == "Up" || c == "Down";
}

float stick(Sint16 v) {
    float f = std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(f) < InputMapper::kStickDeadZone ? 0.0f : f;
}

}  // namespace

InputMapper::InputMapper(Engine& engine) : engine_(engine) {
    setBindings(PlayerSettings::defaults());
}

void InputMapper::setBindings(const PlayerSettings& settings) {
    keyControls_.clear();
    for (const auto& [controlName, names] : settings.keys) {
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
            if (!SDL_GameControllerOpen(e.cdevice.which))
                spdlog::warn("gamepad {}: {}", e.cdevice.which, SDL_GetError());
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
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
    return {x01 * canvas.x, (1.0f - y01) * canvas.y};
}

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

void InputMapper::control(const std::string& name, bool down) {
    int& n = holders_[name];
    int before = n;
    n = std::max(0, n + (down ? 1 : -1));
    if (isAxisControl(name)) {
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
    if (const char* c = padControl(button)) control(c, down);
}

void InputMapper::padAxis(Uint8 axis, Sint16 value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) padX_ = stick(value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) padY_ = -stick(value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        if (padX_ != 0.0f || padY_ != 0.0f) engine_.input().noteDevice(Input::Device::KeysOrPad);
        updateAxes();
    }
    bool pressed = float(value) / 32767.0f > kTriggerPressed;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT && pressed != leftTrigger_) {
        leftTrigger_ = pressed;
        control("PotHp", pressed);
    }
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT && pressed != rightTrigger_) {
        rightTrigger_ = pressed;
        control("PotAtk", pressed);
    }
}

void InputMapper::updateAxes() {
    auto held = [this](const char* c) { return holders_[c] > 0 ? 1.0f : 0.0f; };
    float x = std::clamp(held("Right") - held("Left") + padX_, -1.0f, 1.0f);
    float y = std::clamp(held("Up") - held("Down") + padY_, -1.0f, 1.0f);
    if (x != sentX_) engine_.input().queueAxis("Horizontal", x);
    if (y != sentY_) engine_.input().queueAxis("Vertical", y);
    sentX_ = x;
    sentY_ = y;
}

void InputMapper::releaseAll() {
    // Pointers let go off the canvas: no button clicks, the joystick returns to rest.
    const Vec2 away{-1.0f, -1.0f};
    for (const auto& [finger, id] : fingers_) engine_.ui().queuePointer(id, 2, away);
    fingers_.clear();
    if (mouseDown_) engine_.ui().queuePointer(kMousePointer, 2, away);
    mouseDown_ = false;
    for (auto& [name, n] : holders_) {
        if (n > 0 && !isAxisControl(name)) engine_.input().queueControl(name, false);
        n = 0;
    }
    padX_ = padY_ = 0.0f;
    leftTrigger_ = rightTrigger_ = false;
    updateAxes();
}

}  // namespace eb
