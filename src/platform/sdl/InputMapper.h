#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/PlayerSettings.h"

namespace eb {

class Engine;

// Turns SDL events into the game's plain input state. Keys (as the player bound them) and
// gamepad buttons hold the controls ("Jump", "Fire" ...) and steer the "Horizontal" and
// "Vertical" axes; the mouse and every finger are pointers on the interface canvas, each
// with its own id, so the joystick can be held while a button is pressed.
class InputMapper {
public:
    static constexpr float kStickDeadZone = 0.25f;  // of the stick's travel
    static constexpr float kTriggerPressed = 0.5f;  // of the trigger's travel
    static constexpr int kMousePointer = 0;         // fingers are 1, 2, ...

    explicit InputMapper(Engine& engine);

    // Resolves the key names; unknown ones are logged and skipped.
    void setBindings(const PlayerSettings& settings);
    // Feeds one event; `windowW`/`windowH` are the window's size in the units of mouse
    // events. Returns whether the event meant anything to the game.
    bool handle(const SDL_Event& e, int windowW, int windowH);
    // Lets go of everything held (the window lost focus, a text entry took the keys).
    void releaseAll();

    // Told of every pointer press, in canvas units (for focusing text entries).
    std::function<void(Vec2)> onPointerDown;

private:
    void control(const std::string& name, bool down);
    void key(SDL_Keycode k, bool down);
    void padButton(Uint8 button, bool down);
    void padAxis(Uint8 axis, Sint16 value);
    void pointer(int id, int phase, Vec2 canvas);
    int fingerPointer(SDL_FingerID finger, bool release);
    void updateAxes();
    Vec2 toCanvas(float x01, float y01) const;

    Engine& engine_;
    std::map<SDL_Keycode, std::vector<std::string>> keyControls_;
    std::map<std::string, int> holders_;  // control -> keys and buttons holding it
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
    float padX_ = 0.0f, padY_ = 0.0f;  // -1..1, y up
    bool leftTrigger_ = false, rightTrigger_ = false;
    float sentX_ = 0.0f, sentY_ = 0.0f;
};

}  // namespace eb
