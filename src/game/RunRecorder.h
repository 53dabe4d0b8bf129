#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/InputTape.h"
#include "state/RunRecord.h"

namespace eb {

class Engine;

// The state of a run folded into one number as it goes: after every physics step the position,
// speed, facing and shown state of the warrior, the enemies, the bosses, the traps and what the
// bosses throw, and the warrior's animation state; at the end the save as it stands. Two runs
// with the same number moved, hit and ended alike.
class RunDigest {
public:
    void step(Engine& engine);
    std::uint32_t value() const { return hash_; }
    // The number at the end of a run: the steps and the save's bytes.
    std::uint32_t finalValue() const;

private:
    void mix(const void* data, std::size_t n);
    std::uint32_t hash_ = 2166136261u;
};

// Follows a run as it plays: the warrior's way for a ghost (a sample every RunRecord::kPathStep
// of the level's run time), the run time of each key picked up, and the state's checkpoints.
class RunWatch {
public:
    void physicsStepped(Engine& engine) { digest_.step(engine); }
    // After each frame; `frame` counts from 1.
    void frameEnded(std::uint64_t frame, RunRecord& into);
    const RunDigest& digest() const { return digest_; }

private:
    RunDigest digest_;
    int keys_ = 0;
};

// Records every level and boss run: from the moment a level or boss fight scene starts (the save,
// the random numbers, the clocks and controls as they stand) through each frame's length and
// input to the scene's end, when the record is written beside the save as the last run, and as
// the level's or boss's best run when it finished faster than the best kept (RunRecord's rule
// for assisted runs). One recorder serves the whole process; a replay sets it aside while it
// plays.
class RunRecorder : public FrameTap {
public:
    explicit RunRecorder(Engine& engine);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Ends the run being recorded (the game is closing), writing it.
    void finish();
    bool recording() const { return recording_; }
    // Called with each record written, and whether it became the best (tests, the log).
    std::function<void(const RunRecord&, bool best)> onWritten;

    double frameStarts(Engine& engine, double realSeconds) override;
    void physicsStepped(Engine& engine) override;
    void frameEnded(Engine& engine) override;

private:
    void sceneStarting(std::string_view name);
    void begin(std::string_view scene);
    void end();

    Engine& engine_;
    bool recording_ = false;
    RunRecord record_;
    RunWatch watch_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

// What a replay came to, against what its record says.
struct ReplayOutcome {
    bool ended = false;  // every recorded frame was played
    bool finished = false;
    double seconds = 0.0;
    std::uint64_t finishFrame = 0;
    std::uint32_t endDigest = 0;
    // The first frame whose checkpoint differs from the record's, if one does.
    std::optional<std::uint64_t> leftRecordAt;
};

// Plays a recorded run again: when the run's scene next starts it puts back everything the run
// started from (on a copy of its save held in memory, so that nothing is written, paid or spent),
// then gives each frame its recorded length and input in place of the live ones. The live input
// never reaches the game while it plays. The recorder and the scene hook in place before it are
// put back when it is gone.
class RunReplay : public FrameTap {
public:
    // Refused (none, `error` said) when the record is of another platform, version or content.
    static std::unique_ptr<RunReplay> prepare(Engine& engine, RunRecord record, std::string& error);
    ~RunReplay() override;
    RunReplay(const RunReplay&) = delete;
    RunReplay& operator=(const RunReplay&) = delete;

    const RunRecord& record() const { return record_; }
    // Starts the run's scene (at once between frames, else at the end of this frame).
    void start();
    // Every recorded frame has been played (or the replayed run left its scene).
    bool done() const { return outcome_.ended; }
    std::uint64_t framesPlayed() const { return played_; }
    const ReplayOutcome& outcome() const { return outcome_; }
    // Whether it came out as recorded; otherwise `why` says how it did not.
    bool matchesRecord(std::string& why) const;

    double frameStarts(Engine& engine, double realSeconds) override;
    void physicsStepped(Engine& engine) override;
    void frameEnded(Engine& engine) override;

private:
    RunReplay(Engine& engine, RunRecord record);
    void sceneStarting(std::string_view name);
    void putBackStart();
    void close();

    Engine& engine_;
    RunRecord record_;
    RunRecord seen_;  // checkpoints and way as the replay makes them
    RunWatch watch_;
    ReplayOutcome outcome_;
    std::uint64_t played_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool armed_ = false;
    bool running_ = false;
    bool closed_ = false;
    FrameTap* tapBefore_ = nullptr;
    std::function<void(std::string_view)> sceneHookBefore_;
    std::function<void(double)> finishHookBefore_;
};

}  // namespace eb
