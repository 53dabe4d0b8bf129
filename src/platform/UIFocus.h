#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace eb {

class Scene;
class UIElement;
class UIModel;

// Keys and gamepads on the interface: one widget (a button, slider or text entry) holds the
// focus, the menu directions move it to the nearest widget that way, confirm presses it and the
// menu back key presses the back button. A widget can take the focus when a finger could press
// it: shown, switched on, on the canvas and not under a panel drawn over it. A screen names
// where the focus starts (`focusFirst`); a panel that opens over the focus takes it to its own
// first widget, and when the panel closes the focus goes back where it was. Content may name a
// direction's neighbour where the nearest one misleads (`focusLeft` ...), and keep a widget out
// (`focusable: false`: the in-play touch controls, which keys and gamepads work directly).
class UIFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    // The controls that work the focus (content/controls.json names them; the game sets them).
    struct Controls {
        std::string confirm, back, up, down, left, right, previousTab, nextTab;
    };
    // A held direction moves once, then again every kRepeatSeconds after kRepeatDelay.
    static constexpr double kRepeatDelay = 0.4;     // seconds of real time
    static constexpr double kRepeatSeconds = 0.12;  // seconds of real time
    // A slider moves by this much of its travel a press.
    static constexpr float kSliderStep = 0.1f;
    // The focus remembers this many widgets to go back to as panels open over panels.
    static constexpr std::size_t kMaxReturns = 16;

    explicit UIFocus(UIModel& ui) : ui_(ui) {}

    void setControls(Controls controls) { controls_ = std::move(controls); }
    const Controls& controls() const { return controls_; }

    // Once a frame, before the queued interface events: keeps the focus on a widget that can
    // take it, follows panels opening and closing, and acts on the menu controls.
    void update(Scene& scene, double realSeconds);
    // A new scene starts with nothing focused and nothing to go back to.
    void reset();

    // The focused widget, or nullptr.
    UIElement* focused() const;
    // Whether the focus is drawn: a widget holds it and the keys or a gamepad were used last.
    bool highlighted() const;
    // Puts the focus on `widget` if it can take it.
    bool focus(UIElement& widget);

    // The widgets that can take the focus now, in drawing order.
    static std::vector<UIElement*> focusable(Scene& scene);
    // Where a press of `direction` goes from `from` among `widgets`: the neighbour the content
    // names when it can take the focus, else the nearest widget that way (one in line first),
    // else (wrapping) the farthest one back along the same row or column; nullptr when there is
    // none, and sideways from a slider (which slides).
    static UIElement* neighbour(const UIElement& from, Direction direction,
                                const std::vector<UIElement*>& widgets);
    // Moves the focus; false when it stays.
    bool move(Direction direction);
    // Presses the focused widget as a finger would (a text entry starts its edit).
    void confirm();

private:
    void follow(const std::vector<UIElement*>& widgets);
    void readControls(double realSeconds);
    bool directionHeld(Direction d, double realSeconds);
    void switchTab(int step);
    void setFocused(UIElement* widget);

    UIModel& ui_;
    Controls controls_;
    Ref<Component> focused_;
    std::vector<Ref<Component>> returns_;       // where to go back to as panels close, newest last
    std::set<const Component*> wereFocusable_;  // last frame's widgets that could take the focus
    std::optional<Direction> heldDirection_;
    double heldFor_ = 0.0;     // seconds of real time the held direction has been down
    double nextRepeat_ = 0.0;  // when it moves again, in seconds of holding
    Scene* scene_ = nullptr;
    Input::Device deviceBefore_ = Input::Device::Touch;  // the device in use a frame ago
};

}  // namespace eb
