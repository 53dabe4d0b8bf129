/*
 * Records a run as its starting state plus the time and input of each frame, and replays it to
 * check that the same run comes out. RunRecorder and RunReplay both sit in the engine's frame tap,
 * its scene hook and RunHooks::runFinished: a starting scene opens a run, each frame start stores
 * or feeds a frame, physics steps feed the digest, and each frame end updates a RunWatch. Both use
 * the same RunWatch and RunDigest code, which makes their checkpoints and final digests
 * comparable. Whatever begin() captures for the replay, putBackStart() has to restore.
 */
#include "game/RunRecorder.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "game/RunHooks.h"
#include "game/Scenes.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"
#include "platform/TextFile.h"
#include "platform/UI.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

namespace {

// The scenes whose runs are recorded.
bool isRunScene(std::string_view name) {
    return name == scenes::kLevel || name == scenes::kBossFight;
}

// The objects whose moves make up a run.
bool followed(const GameObject& o) {
    // The digest covers just these tags, so changing the list changes the digests, and records
    // made before no longer match.
    return o.tag == "Player" || o.tag == "Spawn" || o.tag == "Boss" || o.tag == "Obstacle" ||
           o.tag == "BAttackObj";
}

// Beyond this many numbers drawn, a run starts from a fresh seed rather than having its replay
// draw them all again.
constexpr std::uint64_t kMostDrawsToReplay = 1'000'000;

std::int64_t ticksOf(std::chrono::system_clock::time_point t) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count();
}

std::chrono::system_clock::time_point timeOf(std::int64_t ticks) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(ticks)));
}

// The level or boss the save chose for this run (its scene has loaded the save by now).
void noteWhichRun(RunRecord& r) {
    const SaveState* base = SaveState::instance.get();
    if (!base) return;
    if (r.scene == scenes::kLevel) {
        r.kind = RunKind::Level;
        // The save counts from 0 and the record from 1: a saved 0 becomes 1, and a number past the
        // end becomes kLevelCount.
        r.number = std::clamp(base->currentLevelNumber, 0, kLevelCount - 1) + 1;
    } else {
        r.kind = RunKind::Boss;
        r.number = std::clamp(base->currentBossNumber, 0, kBossCount - 1) + 1;
    }
}

}  // namespace

// ---- RunDigest ----

void RunDigest::mix(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The FNV-1a step, xor before multiply; the result depends on the order of the bytes, so
    // objects must be visited in the same order in run and replay.
    for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 16777619u;
}

void RunDigest::step(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    for (auto& o : scene->objects()) {
        if (o->removed() || !followed(*o)) continue;
        const bool shown = o->activeInHierarchy();
        // Mixed in even for a hidden object, so that a difference in who is shown changes the
        // digest although a hidden object's position is left out.
        mix(&shown, 1);
        if (!shown) continue;
        const Vec2 p = o->transform().position();
        // The raw bits of the floats are hashed, without tolerance, so even the smallest drift in
        // a position counts.
        const float look[3] = {p.x, p.y, o->transform().localScale().x};
        mix(look, sizeof look);
        if (auto* rb = o->getComponent<Rigidbody2D>()) {
            const Vec2 v = rb->velocity();
            const float speed[2] = {v.x, v.y};
            mix(speed, sizeof speed);
        }
        if (o->tag == "Player")
            if (auto* a = o->getComponentInChildren<Animator>())
                mix(a->state().data(), a->state().size());
    }
}

std::uint32_t RunDigest::finalValue() const {
    // Works on a copy, so asking for the final value leaves the running digest as it was.
    RunDigest end = *this;
    if (auto bytes = SaveState::currentBytes()) end.mix(bytes->data(), bytes->size());
    return end.hash_;
}

// ---- RunWatch ----

void RunWatch::frameEnded(std::uint64_t frame, RunRecord& into) {
    if (frame % RunRecord::kCheckpointFrames == 0) into.checkpoints.push_back(digest_.value());
    if (into.scene != scenes::kLevel) return;
    const double t = RunHooks::levelSeconds();
    const int keys = WarriorLink::keyCount();
    for (; keys_ < keys; ++keys_) into.keySeconds.push_back(t);
    GameObject* warrior = WarriorLink::find();
    if (!warrior) return;
    // Keeps sample i standing for the time i * kPathStep, even after a long frame. With a step of
    // 0.1 s, say, 5 samples held and t at 0.62, it adds two samples of the present position, for
    // 0.5 and 0.6.
    while (double(into.path.size()) * RunRecord::kPathStep <= t) {
        GhostSample s;
        const Vec2 p = warrior->transform().position();
        s.x = p.x;
        s.y = p.y;
        s.facingLeft = WarriorLink::scaleX(warrior) < 0.0f;
        if (auto* a = warrior->getComponentInChildren<Animator>()) s.state = a->state();
        into.path.push_back(std::move(s));
    }
}

// ---- RunRecorder ----

RunRecorder::RunRecorder(Engine& engine) : engine_(engine) {
    // The hooks hold this object's address, so the destructor has to take them out again.
    engine_.setFrameTap(this);
    engine_.sceneStarting = [this](std::string_view name) { sceneStarting(name); };
    RunHooks::runFinished = [this](double seconds) {
        if (!recording_ || record_.finished) return;
        record_.finished = true;
        record_.seconds = seconds;
        // frameStarts has already pushed the running frame, so this is its number counted from 1,
        // as played_ is in the replay.
        record_.finishFrame = record_.frames.size();
    };
}

RunRecorder::~RunRecorder() {
    finish();
    if (engine_.frameTap() == this) engine_.setFrameTap(nullptr);
    engine_.sceneStarting = nullptr;
    RunHooks::runFinished = nullptr;
}

void RunRecorder::finish() {
    if (recording_) end();
}

void RunRecorder::sceneStarting(std::string_view name) {
    // A starting scene closes the run even when it is the same scene, so a retry becomes a run of
    // its own.
    if (recording_) end();
    if (isRunScene(name)) begin(name);
}

void RunRecorder::begin(std::string_view scene) {
    Services& services = engine_.services();
    // Has to come before the generator's state is stored below, or the record would hold the old
    // state with its long count of draws.
    if (services.random.state().draws > kMostDrawsToReplay) services.random.reseedFromItself();
    record_ = RunRecord{};
    record_.platform = runPlatform();
    record_.gameVersion = runGameVersion();
    record_.contentChecksum = runContentChecksum();
    record_.assisted = RunHooks::isAssisted();
    record_.scene = std::string(scene);
    record_.clock = engine_.gameClock();
    record_.random = services.random.state();
    record_.localClockTicks = ticksOf(services.clock.now());
    record_.screenWidth = screenWidth_ = engine_.screenWidth;
    record_.screenHeight = screenHeight_ = engine_.screenHeight;
    const Input& input = engine_.input();
    record_.device = int(input.lastDevice());
    record_.held = input.heldControls();
    record_.axes = input.axes();
    record_.networkReachable = services.networkReachable;
    record_.save = SaveState::currentBytes();
    if (auto text = readTextFile(services.persistentDataPath / PlayerSettings::kFileName))
        record_.controls = *text;
    // What came in before the run belongs to the scene before it.
    engine_.takeOutsideEvents();
    engine_.input().takeDeviceNotes();
    watch_ = RunWatch{};
    recording_ = true;
}

double RunRecorder::frameStarts(Engine& engine, double realSeconds) {
    if (!recording_) {
        // Nobody reads them between runs.
        engine.takeOutsideEvents();
        engine.input().takeDeviceNotes();
        return realSeconds;
    }
    TapeFrame f;
    // The time is rounded to ticks and the rounded value is returned, so the recorded game
    // advances by exactly the time the replay will read from the tape.
    f.ticks = tapeTicksOf(std::clamp(realSeconds, 0.0, Engine::kMaxFrameSeconds));
    // A changed size goes onto the tape as an event, ahead of the input of the same frame.
    if (engine.screenWidth != screenWidth_ || engine.screenHeight != screenHeight_) {
        TapeEvent e;
        e.kind = TapeEvent::Kind::Screen;
        e.id = screenWidth_ = engine.screenWidth;
        e.phase = screenHeight_ = engine.screenHeight;
        f.events.push_back(std::move(e));
    }
    std::vector<TapeEvent> waiting = takeWaitingInput(engine);
    f.events.insert(f.events.end(), waiting.begin(), waiting.end());
    record_.frames.push_back(std::move(f));
    return tapeSecondsOf(record_.frames.back().ticks);
}

void RunRecorder::physicsStepped(Engine& engine) {
    if (recording_) watch_.physicsStepped(engine);
}

void RunRecorder::frameEnded(Engine&) {
    if (!recording_) return;
    if (record_.frames.size() == 1) noteWhichRun(record_);
    watch_.frameEnded(record_.frames.size(), record_);
}

// Writes the run as the last run first, then as the best if it finished and replacesBest agrees.
// If the first write fails, the best is not tried and onWritten is not called.
void RunRecorder::end() {
    recording_ = false;
    record_.endDigest = watch_.digest().finalValue();
    std::string error;
    if (!record_.writeTo(lastRunPath(), error)) {
        spdlog::error("run record not written: {}", error);
        return;
    }
    bool best = false;
    if (record_.finished) {
        const auto bestPath = bestRunPath(record_.kind, record_.number);
        std::optional<double> bestSeconds;
        bool bestAssisted = false;
        std::string why;
        if (std::filesystem::exists(bestPath)) {
            // A best run that cannot be read leaves bestSeconds empty, just as when there is no
            // best run yet.
            if (auto kept = RunRecord::load(bestPath, why)) {
                bestSeconds = kept->seconds;
                bestAssisted = kept->assisted;
            } else {
                spdlog::warn("best run of {} not read ({}); this run takes its place",
                             record_.title(), why);
            }
        }
        if (replacesBest(record_.assisted, record_.seconds, bestAssisted, bestSeconds)) {
            best = record_.writeTo(bestPath, error);
            if (!best) spdlog::error("best run of {} not written: {}", record_.title(), error);
        }
    }
    spdlog::info("run recorded: {}, {} frames, {}{}", record_.title(), record_.frames.size(),
                 record_.finished ? fmt::format("finished in {:.2f} s", record_.seconds)
                                  : std::string("not finished"),
                 best ? ", the best so far" : "");
    if (onWritten) onWritten(record_, best);
}

// ---- RunReplay ----

std::unique_ptr<RunReplay> RunReplay::prepare(Engine& engine, RunRecord record,
                                              std::string& error) {
    if (auto why = record.whyNotReplayable()) {
        error = "this run cannot be replayed: " + *why;
        return nullptr;
    }
    return std::unique_ptr<RunReplay>(new RunReplay(engine, std::move(record)));
}

RunReplay::RunReplay(Engine& engine, RunRecord record)
    : engine_(engine), record_(std::move(record)) {
    // RunWatch follows keys and path only when the record it fills names the level scene, so the
    // scene must be set beforehand.
    seen_.scene = record_.scene;
    // What was in place is kept for close() to put back, so a recorder that was listening before
    // the replay gets its hooks again.
    tapBefore_ = engine_.frameTap();
    sceneHookBefore_ = std::move(engine_.sceneStarting);
    finishHookBefore_ = std::move(RunHooks::runFinished);
    engine_.setFrameTap(this);
    engine_.sceneStarting = [this](std::string_view name) { sceneStarting(name); };
    RunHooks::runFinished = [this](double seconds) {
        if (!running_ || outcome_.finished) return;
        outcome_.finished = true;
        outcome_.seconds = seconds;
        outcome_.finishFrame = played_;
    };
}

RunReplay::~RunReplay() {
    close();
}

void RunReplay::close() {
    // A second pass would install hooks already moved out by the first, so the destructor must do
    // nothing after an explicit close().
    if (closed_) return;
    closed_ = true;
    engine_.setFrameTap(tapBefore_);
    engine_.sceneStarting = std::move(sceneHookBefore_);
    RunHooks::runFinished = std::move(finishHookBefore_);
    engine_.input().holdDevice(false);
}

void RunReplay::start() {
    armed_ = true;
    engine_.loadScene(record_.scene);
}

void RunReplay::sceneStarting(std::string_view name) {
    // Disarmed at once, so the same scene starting again counts as leaving the run rather than
    // starting it anew.
    if (armed_ && name == record_.scene) {
        armed_ = false;
        putBackStart();
        running_ = true;
        return;
    }
    if (running_) {
        // The replayed run left its scene, as the recorded one did at its end.
        running_ = false;
        outcome_.ended = true;
        outcome_.endDigest = watch_.digest().finalValue();
    }
}

// Restores what begin() captured, at the same hook, before the run's first frame. Input still
// waiting is thrown away, or it would land in the first replayed frame.
void RunReplay::putBackStart() {
    Services& services = engine_.services();
    SaveState::holdInMemory(record_.save);
    engine_.setGameClock(record_.clock);
    services.random.restore(record_.random);
    services.clock.set(timeOf(record_.localClockTicks));
    services.networkReachable = record_.networkReachable;
    engine_.screenWidth = screenWidth_ = record_.screenWidth;
    engine_.screenHeight = screenHeight_ = record_.screenHeight;
    engine_.input().restoreState(Input::Device(record_.device), record_.held, record_.axes);
    engine_.input().holdDevice(true);
    engine_.ui().waiting().clear();
    engine_.takeOutsideEvents();
}

double RunReplay::frameStarts(Engine& engine, double realSeconds) {
    if (!running_) return realSeconds;
    if (played_ >= record_.frames.size()) {
        // Nothing more was recorded: the run stands still where it ended.
        putWaitingInput(engine, {});
        return 0.0;
    }
    // played_ moves on here, so during the frame it is the number of that frame counted from 1.
    const TapeFrame& f = record_.frames[played_++];
    // The run's screen, whatever size the window watching it has.
    engine.screenWidth = screenWidth_;
    engine.screenHeight = screenHeight_;
    putWaitingInput(engine, f.events);
    screenWidth_ = engine.screenWidth;
    screenHeight_ = engine.screenHeight;
    return tapeSecondsOf(f.ticks);
}

void RunReplay::physicsStepped(Engine& engine) {
    if (running_) watch_.physicsStepped(engine);
}

void RunReplay::frameEnded(Engine&) {
    if (!running_) return;
    watch_.frameEnded(played_, seen_);
    if (!outcome_.leftRecordAt) {
        // Compares the newest checkpoint: with 3 seen, index 2 of both lists. One more than the
        // record holds also counts as leaving it. The frame kept is where the first difference was
        // noticed; it may have arisen earlier.
        const std::size_t i = seen_.checkpoints.size();
        if (i > 0 && (i > record_.checkpoints.size() ||
                      seen_.checkpoints[i - 1] != record_.checkpoints[i - 1]))
            outcome_.leftRecordAt = played_;
    }
    if (played_ == record_.frames.size()) {
        running_ = false;
        outcome_.ended = true;
        outcome_.endDigest = watch_.digest().finalValue();
    }
}

// The checks go from the earliest sign of a difference to the last, so `why` names the first that
// applies; it is left alone when all match.
bool RunReplay::matchesRecord(std::string& why) const {
    const RunRecord& r = record_;
    const ReplayOutcome& o = outcome_;
    auto at = [&r](std::uint64_t frame) {
        double seconds = 0.0;
        for (std::uint64_t i = 0; i < frame && i < r.frames.size(); ++i)
            seconds += tapeSecondsOf(r.frames[std::size_t(i)].ticks);
        return fmt::format("frame {} ({:.2f} s in)", frame, seconds);
    };
    if (!o.ended) {
        why = fmt::format("the replay stopped after {} of its {} frames", played_, r.frames.size());
        return false;
    }
    if (o.leftRecordAt) {
        why = "the replay left its record at " + at(*o.leftRecordAt);
        return false;
    }
    if (o.finished != r.finished) {
        why =
            r.finished
                ? fmt::format("the run finished in {:.2f} s, the replay did not finish", r.seconds)
                : fmt::format("the replay finished in {:.2f} s, the run did not finish", o.seconds);
        return false;
    }
    // Compared without tolerance, since the replay advances by the very ticks that were recorded.
    if (o.finished && (o.seconds != r.seconds || o.finishFrame != r.finishFrame)) {
        why = fmt::format(
            "the run finished in {:.4f} s at frame {}, the replay in {:.4f} s at "
            "frame {}",
            r.seconds, r.finishFrame, o.seconds, o.finishFrame);
        return false;
    }
    // Catches a difference that arose after the last checkpoint, or one in the save, which the
    // checkpoints do not cover.
    if (o.endDigest != r.endDigest || seen_.checkpoints.size() != r.checkpoints.size()) {
        why = "the replay ended in another state than the run (positions, hits or the save)";
        return false;
    }
    return true;
}

}  // namespace eb
