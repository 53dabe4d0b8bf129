#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;

// The on-screen joystick of the level interface: a background image on this object and a knob
// image on its first child. A press or drag turns the touch point into an input vector relative
// to the background's pivot (scaled by its size); letting go zeroes it. The warrior reads
// `Horizontal()`, which falls back to the keyboard and gamepad axis while no finger is on it.
class Joystick : public Component {
public:
    static void describe(ComponentRegistry& r);

    // The game's three-part input vector: x across, y unused, z up.
    struct Vector3 {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float length() const;
    };

    static constexpr float kLimit = 0.5f;         // longer vectors are cut down ...
    static constexpr float kLimitDivisor = 8.0f;  // ... to their direction / 8
    static constexpr float kKnobTravel = 0.25f;   // knob x per input x, in background widths

    static inline Ref<Joystick> instance;

    Ref<Image> bgImage;
    Ref<Image> joystickImg;
    Vec2 pos{};  // canvas units from the background's pivot
    Vector3 inputVector{};

    void awake() override;
    void onDisable() override;

    void OnPointerDown(Vec2 canvasPoint);
    void OnDrag(Vec2 canvasPoint);
    void OnPointerUp(Vec2 canvasPoint);
    // Across, -1..1: the stick while touched, otherwise the "Horizontal" input axis.
    float Horizontal() const;
    bool touched() const { return touched_; }

private:
    void setKnob(Vec2 anchored);

    bool touched_ = false;
};

}  // namespace eb
