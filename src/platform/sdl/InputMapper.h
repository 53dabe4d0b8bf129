#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ControlScheme.h"
#include "platform/Math.h"
#include "platform/PlayerSettings.h"

namespace eb {

class Engine;

// Turns SDL events into the game's plain input state. Keys (as the player bound them), gamepad
// buttons and triggers hold the controls of the game's ControlScheme ("Jump", "Fire" ...), and
// those controls and the gamepad sticks steer its axes ("Horizontal", "Vertical"); the mouse and
// every finger are pointers on the interface canvas, each with its own id, so the joystick can
// be held while a button is pressed.
class InputMapper {
public:
    static constexpr float kStickDeadZone = 0.25f;  // of the stick's travel
    static constexpr float kTriggerPressed = 0.5f;  // of the trigger's travel
    // A stick held past this holds a menu direction, which lets go again under kMenuStickRest
    // (the gap keeps a stick resting near the mark from stuttering through a menu).
    static constexpr float kMenuStickPressed = 0.6f;  // of the stick's travel
    static constexpr float kMenuStickRest = 0.4f;
    static constexpr int kMousePointer = 0;  // fingers are 1, 2, ...

    // Gamepad names the scheme uses that SDL does not know are logged and left out.
    explicit InputMapper(Engine& engine, const ControlScheme& scheme = ControlScheme::current());

    // Resolves the player's key and gamepad button names; unknown ones are logged and skipped.
    void setBindings(const PlayerSettings& settings);
    // Feeds one event; `windowW`/`windowH` are the window's size in the units of mouse
    // events. Returns whether the event meant anything to the game.
    bool handle(const SDL_Event& e, int windowW, int windowH);
    // Lets go of everything held (the window lost focus, a text entry took the keys).
    void releaseAll();
    // Shakes every gamepad plugged in: SDL's rumble, or in a browser the page's gamepads'
    // vibration actuators (SDL has none there). `strength` 0 to 1.
    void rumble(float strength, double seconds);

    // Told of every pointer press, in canvas units (for focusing text entries).
    std::function<void(Vec2)> onPointerDown;
    // Told when a gamepad goes away; what it held is let go first.
    std::function<void()> onGamepadLost;

private:
    struct Trigger {
        std::string control;
        bool pressed = false;
    };
    struct MenuStick {
        std::string negative, positive;  // the menu controls of its two directions
        int held = 0;                    // -1, 0 or +1: the direction it holds
    };

    void resolvePad();
    // The game's buttons (button name -> control) and the menus' own.
    void bindPadButtons(const std::map<std::string, std::string>& buttons);
    void bindKeys(const std::map<std::string, std::vector<std::string>>& keys);
    void control(const std::string& name, bool down);
    void key(SDL_Keycode k, bool down);
    void padButton(Uint8 button, bool down);
    void notePadLayout(SDL_JoystickID pad);
    void padAxis(Uint8 axis, Sint16 value);
    void menuStick(MenuStick& stick, float at);
    void pointer(int id, int phase, Vec2 canvas);
    int fingerPointer(SDL_FingerID finger, bool release);
    void updateAxes();
    Vec2 toCanvas(float x01, float y01) const;

    Engine& engine_;
    ControlScheme scheme_;
    std::map<SDL_Keycode, std::vector<std::string>> keyControls_;
    std::map<Uint8, std::vector<std::string>> padButtons_;  // SDL_GameControllerButton -> controls
    std::map<Uint8, std::string> padSticks_;  // SDL_GameControllerAxis -> axis of the scheme
    std::map<Uint8, Trigger> padTriggers_;    // SDL_GameControllerAxis -> its control
    std::map<std::string, int> holders_;      // control -> keys and buttons holding it
    std::map<SDL_FingerID, int> fingers_;
    std::vector<SDL_JoystickID> pads_;  // the gamepads opened, by instance
    int nextFinger_ = 1;
    bool mouseDown_ = false;
    std::map<Uint8, MenuStick> menuSticks_;  // SDL_GameControllerAxis -> its menu directions
    std::map<Uint8, float> stickAt_;         // stick axis -> -1..1, up and right positive
    std::map<std::string, float> axisSent_;  // axis -> the value last queued
};

}  // namespace eb
