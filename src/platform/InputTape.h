#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eb {

class Engine;

// One thing the engine took from outside at the start of a frame: a control or axis from the
// keys, a gamepad, the touch buttons, a bot or a script; an interface press, slider move, text or
// pointer event; the device in use changing; the screen changing size; the time scale set from
// outside; the app going to the background.
struct TapeEvent {
    enum class Kind : std::uint8_t {
        ControlDown,
        ControlUp,
        Axis,       // name, value
        Device,     // id: Input::Device
        Press,      // name
        Release,    // name
        Slider,     // name, value
        Text,       // name, text
        Pointer,    // id, phase, x, y, mouse
        Screen,     // id: width, phase: height (pixels)
        TimeScale,  // value
        Away,       // the app went to the background
    };
    Kind kind = Kind::ControlDown;
    std::string name;
    std::string text;
    float value = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    int id = 0;
    int phase = 0;
    bool mouse = false;

    bool operator==(const TapeEvent&) const = default;
};

// One frame of a run: how long it lasted and what came in before it.
struct TapeFrame {
    std::uint32_t ticks = 0;  // duration in kTapeTicksPerSecond
    std::vector<TapeEvent> events;

    bool operator==(const TapeFrame&) const = default;
};

// Frame durations are kept in whole ticks of 1/6000 s, so that a frame lasts exactly as long in
// the replay as in the run: the window rounds each frame to a tick before the engine runs it (a
// sixth of a millisecond, far below what a player feels), and 1/60 s is exactly 100 ticks.
inline constexpr double kTapeTicksPerSecond = 6000.0;
std::uint32_t tapeTicksOf(double seconds);
inline double tapeSecondsOf(std::uint32_t ticks) {
    return double(ticks) / kTapeTicksPerSecond;
}

// The frames packed small: a name is spelled once and then numbered, an event costs a few bytes,
// and a stretch of frames without input and of the same length costs two or three bytes all
// together. A minute of play takes a few kilobytes.
std::vector<std::uint8_t> encodeTape(const std::vector<TapeFrame>& frames);
// The frames, or none (with `error` said) when the bytes are not a tape.
std::optional<std::vector<TapeFrame>> decodeTape(std::span<const std::uint8_t> bytes,
                                                 std::string& error);

// Something that stands at the door of every frame: the engine calls it first in each frame,
// before any input is handled, with the frame's real duration, and runs the frame for as long
// as it answers. A recorder notes what came in; a replay puts back what was recorded.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    virtual double frameStarts(Engine& engine, double realSeconds) = 0;
    // After each physics step, and after the whole frame (removals and scene change included).
    virtual void physicsStepped(Engine&) {}
    virtual void frameEnded(Engine&) {}
};

// What is waiting in the engine's input queues right now, as tape events (the device changes
// noted since the last frame first), and the reverse: the queues emptied and filled with these.
std::vector<TapeEvent> takeWaitingInput(Engine& engine);
void putWaitingInput(Engine& engine, const std::vector<TapeEvent>& events);

}  // namespace eb
