/*
 * Edits the player's control settings by loading the settings file, changing the result, writing
 * it back and redrawing the page from it, so no copy of the settings is kept between calls.
 * Sliders, switches and the reset go through change() directly. A rebind takes two steps:
 * RebindKey() records the action in waitingFor_ and installs the capture callbacks, and a later
 * callback ends the wait before it binds the key or button. Besides the settings, show() draws
 * from waitingFor_ and the device in use, and update() redraws when that device no longer matches
 * padShown_.
 */
#include "flow/ControlsMenu.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/MenuActions.h"
#include "platform/Catalogue.h"
#include "platform/ControlScheme.h"
#include "platform/Engine.h"
#include "platform/PlayerSettings.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "state/SaveState.h"

namespace eb {

namespace {

// A row of the page: the on-screen controls (object names in the level interface) that one
// pair of sliders sizes and fades.
struct TouchGroup {
    // Goes into the slider names, so "Joystick" finds "CtlJoystickSize" and "CtlJoystickOpacity";
    // a change here needs the same change in the scene.
    const char* name;
    // Must not be empty: placementOf() reads the first entry for the whole group.
    std::vector<std::string> controls;
};

const std::array<TouchGroup, 6>& touchGroups() {
    static const std::array<TouchGroup, 6> groups = {{
        {"Joystick", {"Joystick"}},
        {"Jump", {"JumpButton"}},
        {"Fire", {"FireButton"}},
        {"Dash", {"DashButton"}},
        {"Skills", {"Skill1Button", "Skill2Button", "Skill3Button"}},
        {"Potions", {"PotHpButton", "PotAtkButton"}},
    }};
    return groups;
}

// The actions with a key button, in the page's order.
const std::array<const char*, 11> kActions = {"Jump",   "Fire",   "Dash",  "Skill1",
                                              "Skill2", "Skill3", "PotHp", "PotAtk",
                                              "Pause",  "Left",   "Right"};

constexpr const char* kKeyButtonPrefix = "Key";
constexpr const char* kWaitingButtonText = "Press a button";

std::string touchModeText(PlayerSettings::TouchMode mode) {
    switch (mode) {
        case PlayerSettings::TouchMode::Always:
            return tr("On-screen controls: Always");
        case PlayerSettings::TouchMode::Never:
            return tr("On-screen controls: Never");
        case PlayerSettings::TouchMode::Automatic:
            break;
    }
    return tr("On-screen controls: Automatic");
}

bool isAction(const std::string& name) {
    return std::find(kActions.begin(), kActions.end(), name) != kActions.end();
}

std::filesystem::path dataDir() {
    return Engine::current().services().persistentDataPath;
}

// The named object's component, or nullptr when the object or the component is missing. Callers
// test the result, so a page without some part still works for the rest.
template <class T>
T* part(const std::string& name) {
    GameObject* o = Engine::current().scene()->find(name, true);
    return o ? o->getComponent<T>() : nullptr;
}

void setText(const std::string& name, const std::string& text) {
    if (auto* l = part<Label>(name)) l->text = text;
}

void setKeyText(const std::string& action, const std::string& text) {
    GameObject* button = Engine::current().scene()->find(kKeyButtonPrefix + action, true);
    GameObject* label = button ? button->findChild("Text") : nullptr;
    if (auto* l = label ? label->getComponent<Label>() : nullptr) l->text = text;
}

// The first control speaks for its group, as readSliders() gives all of a group's controls the
// same values: the Skills row shows what Skill1Button has. A group whose first control has no
// entry shows the default placement.
PlayerSettings::TouchControl placementOf(const PlayerSettings& s, const TouchGroup& g) {
    auto it = s.touch.find(g.controls.front());
    return it == s.touch.end() ? PlayerSettings::TouchControl{} : it->second;
}

bool usingGamepad() {
    return Engine::current().input().lastDevice() == Input::Device::Gamepad;
}

}  // namespace

// Linear from 0.5 to 2.0: a slider at 0.5 gives 0.5 + 0.5 x 1.5 = 1.25. Positions outside 0 to 1
// are clamped first.
float ControlsMenu::scaleFromSlider(float v) {
    return kMinScale + std::clamp(v, 0.0f, 1.0f) * (kMaxScale - kMinScale);
}
// Inverse of scaleFromSlider(): the layout's own size, 1.0, puts the slider at 0.5 / 1.5, about
// 0.33. A stored scale outside the range shows at the nearer end.
float ControlsMenu::sliderFromScale(float scale) {
    return std::clamp((scale - kMinScale) / (kMaxScale - kMinScale), 0.0f, 1.0f);
}
float ControlsMenu::opacityFromSlider(float v) {
    return kMinOpacity + std::clamp(v, 0.0f, 1.0f) * (1.0f - kMinOpacity);
}
// kMinOpacity must stay below 1, or the divisor here becomes zero.
float ControlsMenu::sliderFromOpacity(float opacity) {
    return std::clamp((opacity - kMinOpacity) / (1.0f - kMinOpacity), 0.0f, 1.0f);
}

// show() stores the device it drew for in padShown_, so the file is loaded once per change of
// device and not on each frame.
void ControlsMenu::update() {
    // The key buttons tell the bindings of the device in use.
    if (usingGamepad() != padShown_) show(PlayerSettings::load(dataDir()));
}

// Ends the wait, so that takeKey() and takePadButton() turn down a press made after the page has
// gone.
void ControlsMenu::onDisable() {
    stopWaiting();
}

void ControlsMenu::onDestroy() {
    stopWaiting();
    // Both callbacks hold this, so they must not outlive the component. stopWaiting() alone leaves
    // them installed.
    PlayerSettings::keyCapture = nullptr;
    PlayerSettings::padCapture = nullptr;
}

void ControlsMenu::click() const {
    if (SaveState::instance) playClip(clickClip, SaveState::instance->gameEffect);
}

// Loading afresh before each edit carries through the settings that the edit does not touch.
template <class Edit>
void ControlsMenu::change(Edit edit) {
    PlayerSettings s = PlayerSettings::load(dataDir());
    edit(s);
    s.save(dataDir());
    show(s);
}

void ControlsMenu::show(const PlayerSettings& s) {
    for (const TouchGroup& g : touchGroups()) {
        PlayerSettings::TouchControl t = placementOf(s, g);
        // Set without notifying: a change event here could run readSliders() while later sliders
        // still hold old positions, and write those to the file.
        if (auto* sl = part<Slider>(std::string("Ctl") + g.name + "Size"))
            sl->setValueWithoutNotify(sliderFromScale(t.scale));
        if (auto* sl = part<Slider>(std::string("Ctl") + g.name + "Opacity"))
            sl->setValueWithoutNotify(sliderFromOpacity(t.opacity));
    }
    padShown_ = usingGamepad();
    const ControlScheme& scheme = ControlScheme::current();
    const std::string& layout = Engine::current().input().padLayout();
    for (const char* action : kActions) {
        auto it = s.keys.find(action);
        const std::string bound =
            padShown_
                ? scheme.padButtonNames(action, s.pad, layout, ControlScheme::kMaxKeysPerControl)
            : it == s.keys.end()
                ? "-"
                : PlayerSettings::keyNames(it->second, ControlScheme::kMaxKeysPerControl);
        // The waiting action's button shows the prompt in place of its binding, so waitingFor_ has
        // to be cleared before a redraw that should show the new one.
        setKeyText(action, action != waitingFor_ ? bound
                           : padShown_           ? std::string(kWaitingButtonText)
                                                 : tr("Press a key"));
    }
    setText("CtlLeftHandedText", s.leftHanded ? tr("Left-handed: On") : tr("Left-handed: Off"));
    setText("CtlTouchModeText", touchModeText(s.touchMode));
    // The action as its row names it ("Attack potion"), not by its control's name.
    const Label* row = part<Label>("Ctl" + waitingFor_ + "KeyLabel");
    const std::string rowName = row ? row->text : waitingFor_;
    setText("CtlWaitText", waitingFor_.empty() ? ""
                           : padShown_ ? std::string(kWaitingButtonText) + " for " + rowName
                                       : tr("Press a key for {action}", {{"action", rowName}}));
}

void ControlsMenu::Open() {
    click();
    stopWaiting();
    setShown(_page, true);
    show(PlayerSettings::load(dataDir()));
}

void ControlsMenu::Close() {
    click();
    stopWaiting();
    setShown(_page, false);
}

// Reads all the sliders whichever one moved, and gives every control of a group the same values. A
// missing slider leaves its value as stored, or at the default for an entry that operator[] has
// just created.
void ControlsMenu::readSliders() {
    change([](PlayerSettings& s) {
        for (const TouchGroup& g : touchGroups()) {
            auto* size = part<Slider>(std::string("Ctl") + g.name + "Size");
            auto* opacity = part<Slider>(std::string("Ctl") + g.name + "Opacity");
            for (const auto& control : g.controls) {
                PlayerSettings::TouchControl& t = s.touch[control];
                if (size) t.scale = scaleFromSlider(size->value);
                if (opacity) t.opacity = opacityFromSlider(opacity->value);
            }
        }
    });
}

void ControlsMenu::SizeChanged() {
    readSliders();
}

void ControlsMenu::OpacityChanged() {
    readSliders();
}

void ControlsMenu::RebindKey() {
    const std::string& pressed = Engine::current().ui().pressedName();
    // "KeyJump" gives "Jump". A name without the prefix gives an empty action, which isAction()
    // refuses.
    std::string action = pressed.rfind(kKeyButtonPrefix, 0) == 0
                             ? pressed.substr(std::char_traits<char>::length(kKeyButtonPrefix))
                             : std::string();
    if (!isAction(action)) {
        spdlog::warn("controls page: \"{}\" is not a key button", pressed);
        return;
    }
    click();
    // Pressing a second key button during a wait moves the wait to that action. Both callbacks are
    // set, so the answer may come from either device.
    waitingFor_ = action;
    PlayerSettings::keyCapture = [this](const std::string& keyName) { return takeKey(keyName); };
    PlayerSettings::padCapture = [this](const std::string& button) {
        return takePadButton(button);
    };
    show(PlayerSettings::load(dataDir()));
}

// Returns whether the key was used. The action is copied because stopWaiting() clears the member,
// and the wait ends before bindKey() so that its redraw shows the new key and not the prompt.
bool ControlsMenu::takeKey(const std::string& keyName) {
    if (waitingFor_.empty()) return false;
    std::string action = waitingFor_;
    stopWaiting();
    bindKey(action, keyName);
    return true;
}

bool ControlsMenu::takePadButton(const std::string& button) {
    if (waitingFor_.empty()) return false;
    std::string action = waitingFor_;
    stopWaiting();
    bindPadButton(action, button);
    return true;
}

void ControlsMenu::stopWaiting() {
    if (waitingFor_.empty()) return;
    waitingFor_.clear();
    setText("CtlWaitText", "");
}

// The check stands here as well as in RebindKey() because this method is public and may be given
// any name; a refused one never reaches the file.
bool ControlsMenu::bindKey(const std::string& action, const std::string& keyName) {
    if (!isAction(action) || keyName.empty()) {
        spdlog::warn("controls page: cannot bind key \"{}\" to \"{}\"", keyName, action);
        return false;
    }
    change([&](PlayerSettings& s) { PlayerSettings::bindSwapping(s.keys, action, keyName); });
    return true;
}

bool ControlsMenu::bindPadButton(const std::string& action, const std::string& button) {
    if (!isAction(action) || button.empty()) {
        spdlog::warn("controls page: cannot bind button \"{}\" to \"{}\"", button, action);
        return false;
    }
    change([&](PlayerSettings& s) { PlayerSettings::bindSwapping(s.pad, action, button); });
    return true;
}

// operator[] adds a default entry for a control that has none and leaves existing ones alone, so a
// second toggle restores the switch but keeps the added entries.
void ControlsMenu::ToggleLeftHanded() {
    click();
    change([](PlayerSettings& s) {
        s.leftHanded = !s.leftHanded;
        // Mirroring moves the controls that have a placement; give each one.
        for (const TouchGroup& g : touchGroups())
            for (const auto& control : g.controls) s.touch[control];
    });
}

void ControlsMenu::ToggleTouchMode() {
    click();
    change([](PlayerSettings& s) {
        using Mode = PlayerSettings::TouchMode;
        s.touchMode = s.touchMode == Mode::Automatic ? Mode::Always
                      : s.touchMode == Mode::Always  ? Mode::Never
                                                     : Mode::Automatic;
    });
}

// The wait ends first so that the redraw shows the default bindings. Fullscreen is stored in the
// same settings but is not a control, so it is carried over the defaults.
void ControlsMenu::Reset() {
    click();
    stopWaiting();
    change([](PlayerSettings& s) {
        bool fullscreen = s.fullscreen;
        s = PlayerSettings::defaults();
        s.fullscreen = fullscreen;
    });
}

void ControlsMenu::describe(ComponentRegistry& r) {
    r.add<ControlsMenu>("ControlsMenu")
        .field("_page", &ControlsMenu::_page)
        .field("clickClip", &ControlsMenu::clickClip)
        .method("Open", &ControlsMenu::Open)
        .method("Close", &ControlsMenu::Close)
        .method("SizeChanged", &ControlsMenu::SizeChanged)
        .method("OpacityChanged", &ControlsMenu::OpacityChanged)
        .method("RebindKey", &ControlsMenu::RebindKey)
        .method("ToggleLeftHanded", &ControlsMenu::ToggleLeftHanded)
        .method("ToggleTouchMode", &ControlsMenu::ToggleTouchMode)
        .method("Reset", &ControlsMenu::Reset);
}

}  // namespace eb
