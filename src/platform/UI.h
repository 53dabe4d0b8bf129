#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/OnScreenKeyboard.h"
#include "platform/Registry.h"
#include "platform/TextEditing.h"
#include "platform/UIFocus.h"

namespace eb {

// A button or slider handler: a method, registered by name, of a component on a target object
// ("HubMenu.OpenLevelScene" on the object "Canvas"), or "GameObject.Hide" / "GameObject.Show" to
// hide or show the target itself. A handler that serves several items takes the item as a bound
// argument: "Canvas/Economy:ItemShop.Buy(RedStone)".
struct UIHandler {
    ObjRef target;
    std::string method;                   // "Class.Method"
    std::optional<std::string> argument;  // the bound argument, for methods that take one
    // Calls it; a missing target, class or method is logged, never fatal.
    void invoke() const;
};

template <>
struct FieldCodec<UIHandler> {
    using IsReference = void;
    static bool fromJson(UIHandler& out, const nlohmann::json& j, const ObjectResolver& r,
                         std::string& e);
    static nlohmann::json toJson(const UIHandler& v);
    static void remap(UIHandler& v, const ObjectMapper& map);
};

// A rectangle of the screen-space interface, anchored in its parent element (or the canvas).
// Canvas units: the canvas is 720 units high and as wide as the screen's aspect makes it.
class UIElement : public Component {
public:
    static constexpr float kCanvasHeight = 720.0f;

    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect, (0, 0) bottom left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};      // canvas units from the anchor point to the pivot
    Vec2 size{100, 100};  // canvas units added to the anchors' span
    bool raycastTarget = false;
    // Keys and gamepads (UIFocus): where the focus starts when the screen loads or the panel
    // holding it opens, the neighbours a direction goes to where the nearest widget that way is
    // the wrong one, and whether the focus may land here at all.
    bool focusFirst = false;
    bool focusable = true;
    ObjRef focusUp, focusDown, focusLeft, focusRight;

    struct Rect {
        float x, y, w, h;  // canvas units, origin bottom left
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    Rect canvasRect() const;
    static Vec2 canvasSize();
};

// A plain panel: a coloured or sprite-filled rectangle that groups other elements.
class Panel : public UIElement {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;
};

// What the back key (Escape, the gamepad's Start, the browser's back) does with a button.
enum class BackRole {
    None,   // nothing: an ordinary button
    Panel,  // the close button of the panel it sits in
    Screen  // the screen's own back button (the level map's way to the hub, the HUD's pause)
};

template <>
struct FieldCodec<BackRole> {
    static bool fromJson(BackRole& out, const nlohmann::json& j, const ObjectResolver&,
                         std::string& e);
    static nlohmann::json toJson(const BackRole& v);
};

// A button: calls its handlers when clicked while interactable. `onDown`/`onUp` serve the
// buttons that act while held (fire, dash). A button clicks at most once a frame, however many
// fingers, presses or back keys land on it in that frame, and not at all once the scene is on
// its way out: a handler that pays (keys, gold, stamina, potions) pays once for what the player
// sees as one press.
class Button : public UIElement {
public:
    Button() { raycastTarget = true; }
    bool interactable = true;
    BackRole back = BackRole::None;  // content: "back": "panel" or "screen"
    std::string sprite;
    Color color{1, 1, 1, 1};
    std::vector<UIHandler> onClick;
    std::vector<UIHandler> onDown;
    std::vector<UIHandler> onUp;

    bool pressedLook() const { return held_; }
    void pointerDown();
    void pointerUp(bool inside);

private:
    // Takes the frame's one click; false when it is taken or the scene is leaving.
    bool mayClick();

    bool held_ = false;
    std::uint64_t clickFrame_ = ~std::uint64_t(0);  // the frame of the last click
};

// A slider from 0 to 1; its handlers run on every change of value.
class Slider : public UIElement {
public:
    Slider() { raycastTarget = true; }
    float value = 0.0f;
    bool interactable = true;
    std::vector<UIHandler> onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v);
};

// Text on the interface.
class Label : public UIElement {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 28;             // canvas units
    std::string align = "center";  // "left", "center" or "right"
    // Text wider than the box: "wrap" breaks it into lines at the box's width, and where the
    // lines or a word still do not fit, draws it smaller, down to smallestFontSize(); "ellipsis"
    // keeps one line and shortens it with "…" (a player's name, which can be any length).
    std::string overflow = "wrap";

    // A wrapped text that does not fit shrinks to this share of its size at the smallest...
    static constexpr float kSmallestShare = 0.7f;
    // ...and never below this (canvas units: 12 px on a phone held sideways), unless its own
    // size is smaller still.
    static constexpr int kSmallestReadableSize = 22;
    int smallestFontSize() const;
};

// An image; `fillAmount` below 1 draws only part of it (the cool-down overlays). It can take
// pointer press, drag and release (the joystick).
class Image : public UIElement {
public:
    std::string sprite;
    Color color{1, 1, 1, 1};
    float fillAmount = 1.0f;
    std::string fillMethod = "radial";  // "radial", "vertical" or "horizontal"

    std::function<void(Vec2)> onPointerDown;  // canvas position
    std::function<void(Vec2)> onPointerDrag;
    std::function<void(Vec2)> onPointerUp;
};

// A one-line text entry.
class TextEntry : public UIElement {
public:
    TextEntry() { raycastTarget = true; }
    std::string text;
    std::string placeholder;
    int characterLimit = 16;  // characters (code points); 0: no limit
    std::vector<UIHandler> onEndEdit;

    void setText(std::string t);
};

// What the back key does on a screen with no back button of its own, once no panel's close
// button is shown: the hub asks whether to quit.
class ScreenBack : public Component {
public:
    std::vector<UIHandler> onBack;
};

// The tabs the shoulder buttons switch between: panels that a screen opens one at a time from
// its own buttons (the hub's shop, upgrades, settings ...). The next and previous tab controls
// close the listed panel that is open, as its close button does, and open its neighbour, as
// that one's opener does; with none open they open the first or the last.
class FocusTabs : public Component {
public:
    std::vector<ObjRef> panels;
    std::vector<ObjRef> openers;  // the buttons that open them, in the same order
};

// A label placed in the world (floating numbers), drawn by sorting layer and order.
class WorldLabel : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 0.5f;  // units high
    std::string sortingLayer = "Default";
    int order = 0;
};

// The interface's input side: presses by name (scripts, tests), pointer events from the
// backend, and the name of the element just pressed.
class UIModel {
public:
    // Queue a click on the shown button (or the pointer-down of a held one) of that object name.
    void queuePress(std::string objectName);
    void queueRelease(std::string objectName);
    void queueSlider(std::string objectName, float value);
    void queueText(std::string objectName, std::string text);
    // Pointer events in canvas units; `id` tells fingers apart. A mouse press on a menu
    // button, slider or text entry is not taken as touch play; every other press is.
    void queuePointer(int id, int phase, Vec2 canvasPos,
                      bool mouse = false);  // phase: 0 down, 1 move, 2 up

    // The back key. It clicks, as a finger would, the close button (`BackRole::Panel`) of the
    // topmost shown panel; with no such button shown, the screen's own back button
    // (`BackRole::Screen`); with neither, it calls the shown ScreenBack's handlers. A switched
    // off close button on top holds the key: the panel under it stays open. While a text entry
    // is being edited the key only drops the edit. True when something took the key.
    bool pressBack();
    // The control that stands for the back key (the game names it); it goes down, pressBack runs.
    void setBackControl(std::string control) { backControl_ = std::move(control); }
    const std::string& backControl() const { return backControl_; }
    // The one place text entries are typed into, whatever the typing comes from.
    TextEditing& textEditing() { return textEditing_; }
    // The widget keys and gamepads work, and the controls that move and press it.
    UIFocus& focus() { return focus_; }
    // The keyboard a gamepad types with.
    OnScreenKeyboard& onScreenKeyboard() { return keyboard_; }
    // Clicks a button as a finger would: its name is the one pressed, its handlers run.
    void click(Button& button);
    // A new scene: nothing pressed, nothing focused.
    void sceneChanged();

    const std::string& pressedName() const { return pressedName_; }
    void setPressedName(std::string name) { pressedName_ = std::move(name); }
    void clearPressed() { pressedName_.clear(); }

    void dispatch();

    // A press, release, slider move, text or pointer event waiting for the next frame.
    struct Event {
        enum class Kind { Press, Release, Slider, Text, Pointer } kind;
        std::string name;
        float value = 0.0f;
        std::string text;
        int id = 0;
        int phase = 0;
        Vec2 pos{};
        bool mouse = false;
    };
    // The events waiting for the next frame; a replay puts its own in their place.
    std::vector<Event>& waiting() { return queue_; }

private:
    struct Capture {
        int id;
        Ref<Component> element;
    };
    void pointer(const Event& e);

    std::vector<Event> queue_;
    std::vector<Capture> captures_;
    std::string pressedName_;
    std::string backControl_;
    TextEditing textEditing_{*this};
    UIFocus focus_{*this};
    OnScreenKeyboard keyboard_{textEditing_};
};

}  // namespace eb
