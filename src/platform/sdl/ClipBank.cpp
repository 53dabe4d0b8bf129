#include "platform/sdl/ClipBank.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/media/MediaError.h"

// Browsers without shared memory have no threads: tunes are then sequenced a few notes each
// frame (ClipBank::sequenceFor).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define EB_NO_THREADS 1
#endif

namespace eb {

namespace {

// Each mono sample is written twice, once per channel: 5, -3 becomes 5, 5, -3, -3. A clip that
// already has two channels is passed through.
PcmClip toStereo(PcmClip clip) {
    if (clip.channels == 2) return clip;
    PcmClip out;
    out.sampleRate = clip.sampleRate;
    out.channels = 2;
    out.samples.reserve(clip.samples.size() * 2);
    for (std::int16_t s : clip.samples) out.samples.insert(out.samples.end(), {s, s});
    return out;
}

template <class Read>
void eachJson(const std::filesystem::path& dir, Read read) {
    // With the error code overload, a folder that is missing or cannot be opened gives an empty
    // loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        try {
            read(entry.path().stem().string(), entry.path());
        } catch (const MediaError& e) {
            spdlog::error("{}", e.what());
        }
    }
}

// A tune sequenced to stereo; false (logged) when its notes cannot be rendered.
bool sequence(const std::string& name, const MusicDef& def, PcmClip& out) {
    try {
        out = toStereo(renderMusic(def));
        return true;
    } catch (const MediaError& e) {
        spdlog::error("sound \"{}\": {}", name, e.what());
        return false;
    }
}

// A tune made by the worker, or the failure to make it.
struct MadeTune {
    bool ok = false;
    PcmClip clip;
};

}  // namespace

// Sequences tunes on one worker thread, in queue order; a tune asked for jumps the queue. The
// main thread collects finished tunes with take(), or waits for one with wait(). Without
// threads the main thread itself sequences a few notes at a time in workFor().
class TuneRenderer {
public:
    enum class State {
        queued,   // not made yet
        made,     // moved out to the caller
        failed,   // could not be made (logged)
        notMine,  // never queued here, or already taken
    };

    explicit TuneRenderer(std::map<std::string, MusicDef, std::less<>> tunes)
        : tunes_(std::move(tunes)) {
        for (const auto& [name, def] : tunes_) queue_.push_back(name);
#ifndef EB_NO_THREADS
        worker_ = std::thread([this] { work(); });
#endif
    }
    ~TuneRenderer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
#ifndef EB_NO_THREADS
        if (worker_.joinable()) worker_.join();
#endif
    }
    TuneRenderer(const TuneRenderer&) = delete;
    TuneRenderer& operator=(const TuneRenderer&) = delete;

    State take(std::string_view name, PcmClip& out) {
        std::lock_guard lock(mutex_);
        return takeLocked(name, out);
    }

    State wait(std::string_view name, PcmClip& out) {
        std::unique_lock lock(mutex_);
#ifdef EB_NO_THREADS
        prioritise(name);
        while (pendingLocked(name)) workOn([] { return false; });
#else
        prioritise(name);
        changed_.wait(lock, [&] { return !pendingLocked(name); });
#endif
        return takeLocked(name, out);
    }

    // Without threads: sequences notes of the next tunes for about `seconds`.
    void workFor([[maybe_unused]] double seconds) {
#ifdef EB_NO_THREADS
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!queue_.empty() || rendering_) {
            if (workOn([end] { return Clock::now() >= end; })) continue;
            break;
        }
#endif
    }

private:
    // A tune being sequenced has left queue_ but is not yet in done_, so busy_ must be tested too,
    // or it would look unknown. The caller holds the mutex.
    bool pendingLocked(std::string_view name) const {
        return std::find(queue_.begin(), queue_.end(), name) != queue_.end() || busy_ == name;
    }

    void prioritise(std::string_view name) {
        auto it = std::find(queue_.begin(), queue_.end(), name);
        if (it == queue_.begin() || it == queue_.end()) return;
        std::string moved = std::move(*it);
        queue_.erase(it);
        queue_.push_front(std::move(moved));
    }

#ifdef EB_NO_THREADS
    // Sequences notes of the tune under way (or the next one) until `timeIsUp`; true when that
    // tune is done. A tune asked for waits until the one under way is done: it is at most one
    // tune's notes.
    template <class TimeIsUp>
    bool workOn(TimeIsUp timeIsUp) {
        if (!rendering_) {
            if (queue_.empty()) return false;
            busy_ = std::move(queue_.front());
            queue_.pop_front();
            rendering_.emplace(tunes_.find(busy_)->second);
        }
        MadeTune made;
        try {
            if (!rendering_->advance(timeIsUp)) return false;
            made.clip = rendering_->finish();
            made.ok = true;
        } catch (const MediaError& e) {
            spdlog::error("sound \"{}\": {}", busy_, e.what());
        }
        done_[busy_] = std::move(made);
        rendering_.reset();
        busy_.clear();
        return true;
    }
#endif

    // The caller holds the mutex. A result is handed out once: its entry is erased, so a second
    // request gets notMine. The output clip is written only for State::made.
    State takeLocked(std::string_view name, PcmClip& out) {
        if (pendingLocked(name)) {
            prioritise(name);
            return State::queued;
        }
        auto it = done_.find(name);
        if (it == done_.end()) return State::notMine;
        const bool ok = it->second.ok;
        if (ok) out = std::move(it->second.clip);
        done_.erase(it);
        return ok ? State::made : State::failed;
    }

    // tunes_ never changes after construction, so the worker reads it without the lock.
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            // Leaving queue_ and entering busy_ happen under one hold of the lock, so a caller
            // finds the tune pending at any moment it can look.
            busy_ = std::move(queue_.front());
            queue_.pop_front();
            const auto def = tunes_.find(busy_);
            // Sequencing is the slow part; with the lock released, take() can return at once on
            // the main thread.
            lock.unlock();
            MadeTune made;
            made.ok = sequence(def->first, def->second, made.clip);
            lock.lock();
            // Stored before busy_ is cleared and within the same hold of the lock, so whoever sees
            // the tune as no longer pending also finds its result.
            done_[busy_] = std::move(made);
            busy_.clear();
            changed_.notify_all();
        }
    }

    const std::map<std::string, MusicDef, std::less<>> tunes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;                      // not started yet, next first
    std::string busy_;                                   // being made now
    std::map<std::string, MadeTune, std::less<>> done_;  // made, not yet taken
    bool stopping_ = false;
#ifdef EB_NO_THREADS
    std::optional<MusicRendering> rendering_;  // the tune under way (busy_)
#else
    std::thread worker_;
#endif
};

// Defaulted here rather than in the header because destroying or moving the unique_ptr needs
// TuneRenderer to be a complete type.
ClipBank::ClipBank() = default;
ClipBank::~ClipBank() = default;
ClipBank::ClipBank(ClipBank&&) noexcept = default;
ClipBank& ClipBank::operator=(ClipBank&&) noexcept = default;

void ClipBank::loadFolder(const std::filesystem::path& content) {
    eachJson(content / "music", [this](std::string name, const std::filesystem::path& file) {
        // The right side of the assignment is evaluated first, so a loader that throws leaves no
        // empty entry in the map.
        music_[std::move(name)] = loadMusic(file);
    });
    eachJson(content / "sounds", [this](std::string name, const std::filesystem::path& file) {
        sounds_[std::move(name)] = loadSound(file);
    });
}

// Works once; later calls do nothing. The worker gets copies of the definitions known now, so a
// tune loaded afterwards is sequenced by tune() instead. Tunes hidden by a sound or a finished
// clip of the same name are left out, as no lookup would reach them.
void ClipBank::renderMusicAhead() {
    if (renderer_) return;
    std::map<std::string, MusicDef, std::less<>> tunes;
    for (const auto& [name, def] : music_)
        if (!sounds_.contains(name) && !clips_.contains(name)) tunes.emplace(name, def);
    renderer_ = std::make_unique<TuneRenderer>(std::move(tunes));
}

void ClipBank::sequenceFor(double seconds) {
    if (renderer_) renderer_->workFor(seconds);
}

void ClipBank::add(std::string name, PcmClip clip) {
    // With both definitions gone, the name no longer counts as music. A tune already queued may
    // still be sequenced, but lookups stop at clips_ and do not collect it.
    sounds_.erase(name);
    music_.erase(name);
    clips_[std::move(name)] = toStereo(std::move(clip));
}

bool ClipBank::isMusic(std::string_view name) const {
    return !sounds_.contains(name) && music_.contains(name);
}

std::size_t ClipBank::size() const {
    // A made clip usually keeps its definition, so adding up the map sizes would count it twice;
    // the set counts each name once.
    std::set<std::string_view> names;
    for (const auto& [name, clip] : clips_) names.insert(name);
    for (const auto& [name, def] : sounds_) names.insert(name);
    for (const auto& [name, def] : music_) names.insert(name);
    return names.size();
}

const PcmClip* ClipBank::find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    if (isMusic(name)) return tune(name, true);
    return sound(name);
}

const PcmClip* ClipBank::ready(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    if (isMusic(name)) return tune(name, false);
    return sound(name);
}

const PcmClip* ClipBank::sound(std::string_view name) {
    auto s = sounds_.find(name);
    if (s == sounds_.end()) return nullptr;
    try {
        return &(clips_[s->first] = toStereo(synthesize(s->second)));
    } catch (const MediaError& e) {
        spdlog::error("sound \"{}\": {}", name, e.what());
        sounds_.erase(s);
        return nullptr;
    }
}

// The name must be in music_, which both callers check through isMusic(), because the iterator is
// used without a test.
const PcmClip* ClipBank::tune(std::string_view name, bool wait) {
    using State = TuneRenderer::State;
    const auto def = music_.find(name);
    PcmClip clip;
    State state = State::notMine;
    if (renderer_) state = wait ? renderer_->wait(name, clip) : renderer_->take(name, clip);
    if (state == State::queued) return nullptr;
    // Reached when no renderer was started or it does not hold this tune. The work then runs on
    // the calling thread, whatever `wait` says.
    if (state == State::notMine)
        state = sequence(def->first, def->second, clip) ? State::made : State::failed;
    if (state == State::failed) {
        music_.erase(def);
        return nullptr;
    }
    return &(clips_[def->first] = std::move(clip));
}

}  // namespace eb
