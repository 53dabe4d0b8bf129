#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/UI.h"

namespace eb {

class ComponentRegistry;
class PlayerSettings;

// The controls page of the settings panel: a size and an opacity slider for each group of
// on-screen controls, a left-handed switch that mirrors them, a key button for each action
// that waits for the next key or gamepad button pressed (a binding another control had is
// swapped with the action's old one, so none is lost; the buttons show the keys, or the
// gamepad's buttons while a gamepad is in use), and a reset to the default controls. Every change
// is written to controls.json at once (the save file is left alone). The page finds its parts by
// name: sliders "Ctl<Group>Size" / "Ctl<Group>Opacity", key buttons "Key<Action>" with a
// "Text" label, and the labels "CtlLeftHandedText", "CtlTouchModeText" and "CtlWaitText". The
// on-screen controls show automatically (hidden once keys are used), always or never.
class ControlsMenu : public Component {
public:
    static void describe(ComponentRegistry& r);

    static constexpr float kMinScale = 0.5f;    // times the layout's size, slider at 0
    static constexpr float kMaxScale = 2.0f;    // slider at 1
    static constexpr float kMinOpacity = 0.0f;  // slider at 0: the controls are not drawn

    ObjRef _page;  // the page shown by Open
    std::string clickClip;

    void update() override;
    void onDisable() override;
    void onDestroy() override;

    void Open();
    void Close();
    void SizeChanged();
    void OpacityChanged();
    // A key button was pressed: the next key the front end reports is bound to its action.
    void RebindKey();
    void ToggleLeftHanded();
    // Automatic, always, never, and round again.
    void ToggleTouchMode();
    void Reset();

    // Binds `keyName` (an SDL key name) alone to `action`; a control that had it gets the
    // action's old key. Unknown actions and empty names are logged and change nothing.
    bool bindKey(const std::string& action, const std::string& keyName);
    // The same for a gamepad button (SDL's name, "x").
    bool bindPadButton(const std::string& action, const std::string& button);
    // The action waiting for a key, or empty.
    const std::string& waitingFor() const { return waitingFor_; }

    // Slider position (0..1) and the size or opacity it stands for.
    static float scaleFromSlider(float v);
    static float sliderFromScale(float scale);
    static float opacityFromSlider(float v);
    static float sliderFromOpacity(float opacity);

private:
    void click() const;
    void readSliders();
    void stopWaiting();
    bool takeKey(const std::string& keyName);
    bool takePadButton(const std::string& button);
    // Loads controls.json, lets `edit` change it, saves it and shows the result.
    template <class Edit>
    void change(Edit edit);
    void show(const PlayerSettings& s);

    std::string waitingFor_;
    bool padShown_ = false;  // the key buttons show the gamepad's buttons
};

}  // namespace eb
