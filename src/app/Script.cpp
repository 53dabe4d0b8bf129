/*
 * Turns a text script into a list of timed commands and plays that list over the engine. Parsing
 * comes first and stops at the first fault, so no frame runs on a script that is partly wrong, and
 * the player can convert numbers without checking their ranges again. While playing, only the wait
 * and frames commands advance the engine; the others queue input or change the clock, device or
 * time scale between two frames, so their effect shows in the frames asked for after them.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <sstream>

#include "platform/Engine.h"
#include "platform/TextFile.h"
#include "platform/UI.h"

namespace eb {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// Hold and release look names up here to choose between the input queue and the interface. A
// control left out of this list would be treated as a button.
constexpr std::array<const char*, 17> kControls = {
    "Jump",     "Fire",     "Dash",      "Skill1",          "Skill2",     "Skill3",
    "PotHp",    "PotAtk",   "Pause",     "MenuConfirm",     "MenuBack",   "MenuUp",
    "MenuDown", "MenuLeft", "MenuRight", "MenuTabPrevious", "MenuTabNext"};
}  // namespace

bool isControlName(const std::string& name) {
    for (const char* c : kControls)
        if (name == c) return true;
    return false;
}

std::optional<Script> Script::parse(const std::string& text, const std::string& fileName,
                                    std::string& error) {
    Script script;
    // Summed over the whole script, because the travel limit holds for all clock commands
    // together.
    double clockTravel = 0.0;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut comes before any verb is read, so '#' ends the line even inside the text of a
        // type command.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream line(raw);
        std::string verb;
        // Blank and comment-only lines are skipped but have been counted, so a message still names
        // the line as an editor shows it.
        if (!(line >> verb)) continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        ScriptCommand c{};
        c.line = lineNo;
        // A number with letters after it, such as "10s", is a fault too: what the stream leaves
        // unread is caught by the check for extra words below.
        auto number = [&](double& out) { return bool(line >> out) && std::isfinite(out); };
        // A number from `low` to `high`.
        auto within = [&](double& out, double low, double high) {
            return number(out) && out >= low && out <= high;
        };
        const double maxFrames = double(kMaxRunFrames);
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            // The limit is that of frames in seconds: 1,000,000,000 / 60 is about 16,666,667.
            if (!within(c.a, 0, maxFrames * kFrameSeconds))
                return fail(
                    fmt::format("wait needs seconds from 0 to {:.0f}", maxFrames * kFrameSeconds));
        } else if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (!within(c.a, 0, maxFrames) || c.a != std::floor(c.a))
                return fail(fmt::format("frames needs a whole count from 0 to {}", kMaxRunFrames));
        } else if (verb == "press" || verb == "hold" || verb == "release") {
            c.kind = verb == "press"  ? ScriptCommand::Kind::Press
                     : verb == "hold" ? ScriptCommand::Kind::Hold
                                      : ScriptCommand::Kind::Release;
            if (!(line >> c.name)) return fail(verb + " needs a name");
        } else if (verb == "joystick") {
            c.kind = ScriptCommand::Kind::Joystick;
            if (!within(c.a, -1, 1) || !within(c.b, -1, 1))
                return fail("joystick needs X and Y, each from -1 to 1");
        } else if (verb == "slider") {
            c.kind = ScriptCommand::Kind::Slider;
            if (!(line >> c.name) || !within(c.a, 0, 1))
                return fail("slider needs a name and a value from 0 to 1");
        } else if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
            if (!(line >> c.name)) return fail("type needs a name");
            std::string rest;
            std::getline(line, rest);
            // Only the one space that separates name and text goes; further spaces belong to the
            // text. The newline can part the two because getline has split the script at newlines,
            // so neither half holds one.
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            c.name += '\n' + rest;
        } else if (verb == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            const std::string clockHelp =
                fmt::format("clock needs +SECONDS, at most {:.0f} at once and {:.0f} in all",
                            kMaxClockStep, kMaxClockTravel);
            // The sign is required and the number after it may not be negative, so both "-5" and
            // "+-5" are refused and the clock moves forward only.
            char plus = 0;
            if (!(line >> plus) || plus != '+' || !within(c.a, 0, kMaxClockStep))
                return fail(clockHelp);
            clockTravel += c.a;
            if (clockTravel > kMaxClockTravel) return fail(clockHelp);
        } else if (verb == "device") {
            c.kind = ScriptCommand::Kind::Device;
            if (!(line >> c.name) ||
                (c.name != "touch" && c.name != "keyboard" && c.name != "gamepad"))
                return fail("device needs touch, keyboard or gamepad");
        } else if (verb == "timescale") {
            c.kind = ScriptCommand::Kind::TimeScale;
            if (!within(c.a, 0, Engine::kMaxTimeScale))
                return fail(
                    fmt::format("timescale needs a number from 0 to {}", Engine::kMaxTimeScale));
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        std::string extra;
        // A type command has already taken the rest of its line as text, so it is left out of this
        // check.
        if (c.kind != ScriptCommand::Kind::Type && line >> extra)
            return fail("unexpected \"" + extra + "\" after " + verb);
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> Script::load(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = readTextFile(file);
    if (!text) {
        error = file.string() + ": cannot open the script";
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

// A negative budget means no limit. With a budget of 0 no command is carried out at all.
long runScript(Engine& engine, const Script& script, long frameBudget) {
    long frames = 0;
    auto run = [&](long n) {
        for (long i = 0; i < n; ++i) {
            // Tested before each frame, so a long wait can end in the middle: with a budget of
            // 100, "frames 60" twice runs 60 and then 40.
            if (frameBudget >= 0 && frames >= frameBudget) return;
            engine.frame(kFrameSeconds);
            ++frames;
        }
    };
    for (const ScriptCommand& c : script.commands) {
        if (frameBudget >= 0 && frames >= frameBudget) break;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                // Rounded to the nearest frame, so a quotient just under a whole number does not
                // lose one: 0.5 s gives 30 frames, 0.02 s gives 1, and less than half a frame
                // gives none.
                run(std::lround(c.a / kFrameSeconds));
                break;
            case ScriptCommand::Kind::Frames:
                run(std::lround(c.a));
                break;
            case ScriptCommand::Kind::Press:
                engine.ui().queuePress(c.name);
                break;
            case ScriptCommand::Kind::Hold:
                if (isControlName(c.name)) {
                    // A held control stands for a key, as the keyboard would hold it.
                    engine.input().noteDevice(Input::Device::Keyboard);
                    engine.input().queueControl(c.name, true);
                } else {
                    engine.ui().queuePress(c.name);
                }
                break;
            case ScriptCommand::Kind::Release:
                if (isControlName(c.name))
                    engine.input().queueControl(c.name, false);
                else
                    engine.ui().queueRelease(c.name);
                break;
            case ScriptCommand::Kind::Device:
                engine.input().noteDevice(c.name == "touch"      ? Input::Device::Touch
                                          : c.name == "keyboard" ? Input::Device::Keyboard
                                                                 : Input::Device::Gamepad);
                break;
            case ScriptCommand::Kind::Joystick:
                // Letting the stick go is not picking up the touch screen, so "joystick 0 0"
                // leaves the device as it was.
                if (c.a != 0.0 || c.b != 0.0) engine.input().noteDevice(Input::Device::Touch);
                engine.input().queueAxis("Horizontal", float(c.a));
                engine.input().queueAxis("Vertical", float(c.b));
                break;
            case ScriptCommand::Kind::Slider:
                engine.ui().queueSlider(c.name, float(c.a));
                break;
            case ScriptCommand::Kind::Type: {
                // Undoes the joining in parse. A Type command built elsewhere needs the newline
                // too, since without it the whole name would be taken as both name and text.
                auto nl = c.name.find('\n');
                engine.ui().queueText(c.name.substr(0, nl), c.name.substr(nl + 1));
                break;
            }
            case ScriptCommand::Kind::Clock:
                // The clock moves by whole seconds: "+1.6" advances it by 2 and "+0.4" by nothing.
                engine.services().clock.advance(std::chrono::seconds(std::llround(c.a)));
                break;
            case ScriptCommand::Kind::TimeScale:
                engine.setTimeScale(float(c.a));
                break;
        }
    }
    return frames;
}

}  // namespace eb
