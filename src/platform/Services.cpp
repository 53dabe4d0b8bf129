/*
 * Supplies the clock, random numbers, simulated adverts, link opening and data folder that the
 * game asks of its device. The clock adds an offset to a running or frozen base, and the generator
 * counts its draws so that a state can be replayed. An advert moves from loading to loaded by
 * tick(), to playing by show(), to watched by tick() again, and ends with close().
 */
#include "platform/Services.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eb {

LocalClock::TimePoint LocalClock::now() const {
    if (frozen_) return frozenAt_ + offset_;
    return std::chrono::system_clock::now() + offset_;
}

void LocalClock::set(TimePoint t) {
    if (frozen_) {
        frozenAt_ = t;
        offset_ = {};
    } else {
        offset_ = t - std::chrono::system_clock::now();
    }
}

void LocalClock::freeze() {
    if (frozen_) return;
    // Read while still running; the reading already contains the offset, which would otherwise
    // count twice.
    frozenAt_ = now();
    offset_ = {};
    frozen_ = true;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    CountingGenerator counting{*this};
    // The distribution includes its upper end, hence the minus one: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(counting);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Both ends included, as the game's rolls expect.
    CountingGenerator counting{*this};
    // The shift leaves 53 bits, and the divisor is the largest 53-bit number, so u can reach
    // exactly 1.
    double u = double(counting() >> 11) * (1.0 / 9007199254740991.0);
    return float(min + (max - min) * u);
}

void Random::restore(const State& s) {
    seed(s.seed);
    // seed() has reset the generator, so skipping the counted draws brings it back to the same
    // place.
    gen_.discard(s.draws);
    draws_ = s.draws;
}

void Random::reseedFromItself() {
    const std::uint64_t next = gen_();
    seed(next);
}

void SimulatedRewardedVideo::load(const std::string& advertUnitId) {
    if (loaded_ || loading_ || !available) return;
    unitId_ = advertUnitId;
    loading_ = true;
    timer_ = loadSeconds;
}

void SimulatedRewardedVideo::show() {
    if (!loaded_ || playing_) return;
    loaded_ = false;
    playing_ = true;
    watched_ = false;
    timer_ = playSeconds;
}

void SimulatedRewardedVideo::tick(double realSeconds) {
    // Once watched, the countdown rests, so the reward is called once per showing.
    if (!loading_ && !(playing_ && !watched_)) return;
    timer_ -= realSeconds;
    if (timer_ > 0) return;
    timer_ = 0;
    if (loading_) {
        loading_ = false;
        loaded_ = true;
    } else {
        watched_ = true;
        if (onRewarded) onRewarded();
    }
}

void SimulatedRewardedVideo::close() {
    if (!playing_) return;
    // The state is reset first, so onClosed() already sees playing() as false.
    playing_ = false;
    watched_ = false;
    if (onClosed) onClosed();
}

Services::Services()
    : rewardedVideo(std::make_unique<SimulatedRewardedVideo>()), files(makePageFileExchange()) {
    // The path is read at each use, so it may be set after construction.
    if (!files) files = std::make_unique<FolderFileExchange>([this] { return persistentDataPath; });
}

void Services::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    spdlog::info("open link {}", url);
    if (urlOpener) urlOpener(url);
}

std::filesystem::path defaultPersistentDataPath() {
    char* p = SDL_GetPrefPath("Emberblade", "Emberblade");
    if (!p) return std::filesystem::current_path();
    std::filesystem::path path(p);
    SDL_free(p);
    // Drops trailing slashes but keeps a lone "/".
    std::string s = path.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

void persistentDataChanged() {
#ifdef __EMSCRIPTEN__
    // The page's script (web/pre.js) copies the folder out, one copy at a time.
    EM_ASM({
        if (Module.emberbladeSaveToStorage) Module.emberbladeSaveToStorage();
    });
#endif
}

}  // namespace eb
