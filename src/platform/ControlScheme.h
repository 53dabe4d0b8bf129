#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

// The game's controls as content/controls.json lists them: the names keys and buttons may hold
// ("Jump", "Fire" ...), the axes some of them steer ("Left" and "Right" steer "Horizontal"), the
// keys each control starts with, and which gamepad buttons, sticks and triggers work them. Key,
// button and axis names are SDL's ("Space", "a", "leftx"); the backend resolves them.
class ControlScheme {
public:
    static constexpr const char* kFileName = "controls.json";
    // Keys one control may hold; a list with more keeps its first ones.
    static constexpr std::size_t kMaxKeysPerControl = 4;

    // An axis steered by two controls: -1 while `negative` is held, +1 while `positive` is.
    struct Axis {
        std::string name;
        std::string negative;
        std::string positive;
    };

    std::vector<std::string> controls;  // in the order the file lists them
    std::vector<Axis> axes;
    std::map<std::string, std::vector<std::string>> keys;  // control -> key names, as shipped
    std::map<std::string, std::string> padButtons;         // gamepad button -> control
    std::map<std::string, std::string> padSticks;          // gamepad stick axis -> axis
    std::map<std::string, std::string> padTriggers;        // gamepad trigger -> control

    // The menu controls: fixed keys and buttons that move and press the interface's focus
    // ("MenuConfirm", "MenuBack", "MenuUp" ...), whatever the player bound for play. A key or
    // button may work a game control and a menu control at once (Space jumps and confirms).
    struct Menu {
        std::map<std::string, std::vector<std::string>> keys;  // menu control -> key names
        std::map<std::string, std::string> padButtons;         // gamepad button -> menu control
        // gamepad stick axis -> the menu controls its two directions hold (`name` is the axis)
        std::map<std::string, Axis> padSticks;
        bool has(std::string_view control) const;
    };
    Menu menu;

    // What each gamepad button is called on the pad in the player's hands, by the layout SDL
    // reports for it ("xbox", "playstation", "nintendo"): layout -> button or trigger -> label.
    std::map<std::string, std::map<std::string, std::string>> padLabels;
    // How hard and how long the gamepad shakes for what ("hit", "bossStrike", "death").
    struct Rumble {
        float strength = 0.0f;  // 0 to 1
        double seconds = 0.0;
    };
    std::map<std::string, Rumble> rumbles;
    static constexpr const char* kDefaultPadLayout = "xbox";
    // The labels of the gamepad buttons (`buttons`: control -> button names, as the player
    // bound them) and triggers that work `control` on that layout (the default layout's where it
    // has none), at most `most`, joined with " / "; "-" for none.
    std::string padButtonNames(const std::string& control,
                               const std::map<std::string, std::vector<std::string>>& buttons,
                               const std::string& layout, std::size_t most) const;

    bool has(std::string_view control) const;
    // The axis `control` steers, or null when it steers none.
    const Axis* axisSteeredBy(std::string_view control) const;
    const Axis* axis(std::string_view name) const;

    // The keys `list` binds to `control`, as every controls file is read: the first
    // kMaxKeysPerControl known key names, each once. Unknown names, repeats and the keys past the
    // limit are left out with one line in `errors` for each of the three; a value that is not a
    // list of names gives nothing (and one line).
    static std::optional<std::vector<std::string>> keyList(const std::string& control,
                                                           const nlohmann::json& list,
                                                           std::vector<std::string>& errors);

    // Reads a scheme; each fault is added to `errors` and that entry left out.
    static ControlScheme fromJson(const nlohmann::json& j, std::vector<std::string>& errors);
    // Reads a file, logging each fault; a missing or broken file gives a scheme without controls.
    static ControlScheme load(const std::filesystem::path& file);

    // The game's scheme: content/controls.json, read the first time it is asked for.
    static const ControlScheme& current();
    static void setCurrent(ControlScheme scheme);
};

}  // namespace eb
