#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class Engine;

// A file of timed input for headless runs, one command per line ('#' starts a comment):
//   wait SECONDS          run frames for that many seconds (1/60 s each)
//   frames N              run N frames
//   press NAME            click the shown interface button NAME
//   hold NAME             hold a control (Jump, Fire, Dash, Skill1-3, PotHp, PotAtk, Pause, and
//                         the menus' MenuConfirm, MenuBack, MenuUp/Down/Left/Right, MenuTab...),
//                         or keep the shown button NAME pressed down
//   release NAME          let go of a control or a held button
//   joystick X Y          set the joystick (each -1 to 1); "joystick 0 0" lets it go
//   slider NAME VALUE     move the slider NAME to VALUE (0 to 1)
//   type NAME TEXT...     enter TEXT into the text entry NAME
//   clock +SECONDS        move the local clock forward (a day is +86400)
//   timescale X           set the time scale (tests of pausing), 0 to Engine::kMaxTimeScale
//   device KIND           the player picks up a device: touch, keyboard or gamepad (prompts
//                         and the menus' focus follow it)
// A value out of its range is a fault of the script, reported with its line.
// The most frames one run (--frames) or one script command may ask for: 1e9 frames are more
// than six months of play at 60 frames a second.
inline constexpr long kMaxRunFrames = 1'000'000'000;
// The furthest one `clock` command may move the clock, and all of a script's together, in seconds
// (ten and fifty years), so that the clock stays within the dates a save can hold.
inline constexpr double kMaxClockStep = 10.0 * 365 * 86400;
inline constexpr double kMaxClockTravel = 50.0 * 365 * 86400;

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Press,
        Hold,
        Release,
        Joystick,
        Slider,
        Type,
        Clock,
        TimeScale,
        Device
    };
    Kind kind;
    std::string name;
    double a = 0.0;
    double b = 0.0;
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;

    // Parses a script; on a fault returns nullopt and a message naming the file and line.
    static std::optional<Script> parse(const std::string& text, const std::string& fileName,
                                       std::string& error);
    static std::optional<Script> load(const std::filesystem::path& file, std::string& error);
};

// The names that `hold` and `release` treat as controls rather than buttons.
bool isControlName(const std::string& name);

// Runs a script over the engine, one frame at a time; `frameBudget` (if >= 0) stops it early.
// Returns the number of frames run.
long runScript(Engine& engine, const Script& script, long frameBudget);

}  // namespace eb
