#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/FileExchange.h"

namespace eb {

// The local date and time. Runs with the system clock unless a test or a script sets it.
class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    TimePoint now() const;
    // From now on the clock reads `t` and runs on from there.
    void set(TimePoint t);
    void advance(std::chrono::system_clock::duration by) { offset_ += by; }
    // Stops the clock at its current reading (headless runs are repeatable).
    void freeze();

private:
    std::chrono::system_clock::duration offset_{};
    bool frozen_ = false;
    TimePoint frozenAt_{};
};

// Uniform random numbers from one seedable generator.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed), seed_(seed) {}
    void seed(std::uint64_t s) {
        gen_.seed(s);
        seed_ = s;
        draws_ = 0;
    }
    // A whole number in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // A real number in [min, max].
    float range(float min, float max);

    // Where the generator stands, small enough to keep with a recorded run: its seed and how many
    // numbers it has given since.
    struct State {
        std::uint64_t seed = 1;
        std::uint64_t draws = 0;
    };
    State state() const { return {seed_, draws_}; }
    // Back to `s`: the same numbers follow as followed it then.
    void restore(const State& s);
    // A fresh seed taken from the generator itself (a long session's generator, before a run).
    void reseedFromItself();

private:
    // Counts what the distributions take from the generator.
    struct CountingGenerator {
        using result_type = std::mt19937_64::result_type;
        static constexpr result_type min() { return std::mt19937_64::min(); }
        static constexpr result_type max() { return std::mt19937_64::max(); }
        result_type operator()() {
            ++random.draws_;
            return random.gen_();
        }
        Random& random;
    };

    std::mt19937_64 gen_;
    std::uint64_t seed_ = 1;
    std::uint64_t draws_ = 0;
};

// The app's single rewarded-video advert service.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void load(const std::string& advertUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Called by the engine once per frame with the real frame time.
    virtual void tick(double /*realSeconds*/) {}

    std::function<void()> onRewarded;  // the advert was watched to the end
    std::function<void()> onClosed;    // the advert was dismissed, watched or not
    // The game showed an advert for a reward it has not given yet. It lives here, with the
    // advert, because an advert outlives the scene that showed it.
    bool rewardOwed = false;
};

// The built-in service of a build without an advertising network: an advert is "loaded" a
// moment after it is asked for, and "shown" as a full-screen panel of the game that counts
// `playSeconds` down. Watching to the end rewards; the panel's close button closes it, watched
// or not. Without network nothing ever loads.
class SimulatedRewardedVideo : public RewardedVideo {
public:
    double loadSeconds = 1.0;
    double playSeconds = 5.0;
    bool available = true;

    void load(const std::string& advertUnitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    void tick(double realSeconds) override;
    // Dismisses the advert being shown: closes it, rewarded only if it had played to the end.
    void close();

    bool playing() const { return playing_; }  // an advert is on the screen
    bool watched() const { return watched_; }  // ... and has played to the end
    double secondsLeft() const { return playing_ && !watched_ ? timer_ : 0.0; }
    const std::string& advertUnitId() const { return unitId_; }

private:
    bool loading_ = false;
    bool loaded_ = false;
    bool playing_ = false;
    bool watched_ = false;
    double timer_ = 0.0;
    std::string unitId_;
};

// Everything the game asks of the device besides drawing, sound and input.
class Services {
public:
    Services();
    Services(const Services&) = delete;  // `files` reads this object's persistentDataPath
    Services& operator=(const Services&) = delete;

    std::filesystem::path persistentDataPath;
    LocalClock clock;
    Random random;
    bool networkReachable = true;
    std::unique_ptr<RewardedVideo> rewardedVideo;
    // Files handed to the player and taken from them: in a browser its downloads and file
    // chooser, elsewhere files in the persistent data folder.
    std::unique_ptr<FileExchange> files;

    // Opens a web link in the device's browser (headless: only recorded).
    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    std::function<void(const std::string&)> urlOpener;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

// SDL's preference folder for the game, created if needed.
std::filesystem::path defaultPersistentDataPath();

// Called after a file of the persistent data folder was written and closed. In the browser the
// folder lives in memory and is copied to the page's storage (IndexedDB) from here, so that a
// closed tab loses nothing; elsewhere the file is already on disk and nothing happens.
void persistentDataChanged();

}  // namespace eb
