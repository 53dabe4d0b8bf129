#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eb {

// The player's own settings of the controls, kept in controls.json beside the save (the save
// file keeps its fixed format): which keys work each control, where the on-screen controls sit,
// how big and how opaque they are, and whether the game runs full screen. Key and gamepad button
// names are SDL's ("Space", "Left", "J"; "a", "leftshoulder"); the controls they may work are
// those of the game's ControlScheme. A key or a button works one control.
class PlayerSettings {
public:
    // One on-screen control, found by its object name in the level interface.
    struct TouchControl {
        std::optional<Vec2> position;  // canvas units from its anchor; unset keeps the layout's
        float scale = 1.0f;            // times the layout's size
        float opacity = 1.0f;          // 0..1, times its colours' alpha
    };

    // When the on-screen controls show in play.
    enum class TouchMode {
        Automatic,  // while the player plays by touch; keys and gamepads hide them
        Always,
        Never
    };

    static constexpr const char* kFileName = "controls.json";
    static constexpr float kMinScale = 0.25f;
    static constexpr float kMaxScale = 4.0f;

    std::map<std::string, std::vector<std::string>> keys;  // control -> key names
    std::map<std::string, std::vector<std::string>> pad;   // control -> gamepad button names
    std::map<std::string, TouchControl> touch;             // object name -> placement
    bool fullscreen = false;
    bool leftHanded = false;  // the controls in `touch` sit mirrored, left to right
    TouchMode touchMode = TouchMode::Automatic;

    // "automatic", "always", "never" and back; unknown names give nothing.
    static const char* touchModeName(TouchMode mode);
    static std::optional<TouchMode> touchModeNamed(const std::string& name);

    // Set while the settings tab waits for a key to bind: the windowed front end hands it the
    // name of each key pressed, and a true answer means the key was taken for the binding.
    static inline std::function<bool(const std::string&)> keyCapture;
    // The same for gamepad buttons (SDL's names: "a", "leftshoulder").
    static inline std::function<bool(const std::string&)> padCapture;

    // The first `most` of `keys` as a label shows them ("Space / W"), or "-" for none.
    static std::string keyNames(const std::vector<std::string>& keys, std::size_t most);

    // Binds `binding` alone to `control` in `bindings` (keys or gamepad buttons): a control that
    // had it takes `control`'s old first binding in its place, so that nothing is left unbound
    // by a swap.
    static void bindSwapping(std::map<std::string, std::vector<std::string>>& bindings,
                             const std::string& control, const std::string& binding);

    // The keys and buttons the game ships with (ControlScheme::current()), nothing placed,
    // windowed.
    static PlayerSettings defaults();

    // Reads settings over the defaults; each fault is added to `errors` and skipped.
    static PlayerSettings fromJson(const nlohmann::json& j, std::vector<std::string>& errors);
    nlohmann::json toJson() const;

    // Loads the file in the data folder: none gives the defaults, a broken one is logged and
    // gives the defaults for what it got wrong.
    static PlayerSettings load(const std::filesystem::path& dataDir);
    bool save(const std::filesystem::path& dataDir) const;
};

}  // namespace eb
