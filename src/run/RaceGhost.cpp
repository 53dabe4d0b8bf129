/*
 * Replays a stored best run beside the current one and shows time differences. start() loads the
 * record and fills path_ only after every check has passed; a filled path_ is what racing() tests,
 * so any early return leaves update() with nothing to do. From then on each frame takes the
 * level's time from the run hooks, places the figure by it and compares it with the recorded key
 * and finish times.
 */
#include "run/RaceGhost.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "game/MenuActions.h"
#include "game/RunHooks.h"
#include "game/WarriorLink.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

// Sample i belongs to time i * kPathStep. A time of 2.25 steps gives sample 2 moved a quarter of
// the way towards sample 3; facing and state are not blended but come from sample 2. An empty path
// gives a default sample.
GhostSample RaceGhost::sampleAt(const std::vector<GhostSample>& path, double seconds) {
    if (path.empty()) return {};
    const double at = std::max(seconds, 0.0) / RunRecord::kPathStep;
    // The limit is applied while the value is still a double, so a very long time cannot exceed
    // the range of the integer cast.
    const auto i = std::size_t(std::min(std::floor(at), double(path.size() - 1)));
    if (i + 1 >= path.size()) return path.back();
    const float share = float(at - double(i));
    GhostSample s = path[i];
    s.x += (path[i + 1].x - s.x) * share;
    s.y += (path[i + 1].y - s.y) * share;
    return s;
}

void RaceGhost::start() {
    setShown(figure, false);
    const SaveState* base = SaveState::instance.get();
    if (!base) return;
    // Clamped to a valid index first, then raised by one because the ghost choice and the record
    // path take levels from 1.
    const int level = std::clamp(base->currentLevelNumber, 0, kLevelCount - 1) + 1;
    if (!ghostChosen(level)) return;
    std::string error;
    auto best = RunRecord::load(bestRunPath(RunKind::Level, level), error);
    if (!best) {
        spdlog::warn("no ghost to race on level {}: {}", level, error);
        return;
    }
    // On different content the recorded positions and times would not match the level, so the
    // record is not raced.
    if (best->contentChecksum != runContentChecksum()) {
        spdlog::info("no ghost on level {}: its best run was played on other content", level);
        return;
    }
    path_ = std::move(best->path);
    keySeconds_ = std::move(best->keySeconds);
    if (best->finished) finishSeconds_ = best->seconds;
    if (path_.empty()) return;
    spdlog::info("racing the best run of level {} ({})", level, runTimeText(best->seconds));
    setShown(figure, true);
    // Places the figure at the first sample at once, so it does not stand at its content position
    // until the first update().
    follow(0.0);
}

void RaceGhost::update() {
    if (!racing()) return;
    // Runs before new splits are shown, so a split shown in this frame gets its full time.
    hideSplitWhenDue();
    const double now = RunHooks::levelSeconds();
    follow(now);
    const int keys = WarriorLink::keyCount();
    // Catches up when several keys arrive in one frame; the last split shown then stays. Keys
    // beyond the recorded ones are counted but show nothing.
    for (; keysSeen_ < keys; ++keysSeen_)
        if (std::size_t(keysSeen_) < keySeconds_.size())
            showSplit(now - keySeconds_[std::size_t(keysSeen_)]);
    if (!finishSeen_ && RunHooks::isFinishReached()) {
        finishSeen_ = true;
        if (finishSeconds_) showSplit(now - *finishSeconds_);
    }
}

void RaceGhost::follow(double seconds) {
    GameObject* puppet = figure.get();
    if (!puppet) return;
    const GhostSample s = sampleAt(path_, seconds);
    puppet->transform().setPosition({s.x, s.y});
    Vec2 scale = puppet->transform().localScale();
    // Taking the absolute value first keeps the figure's size and makes the sign depend on the
    // sample alone; otherwise a left-facing figure would flip on every frame.
    scale.x = std::abs(scale.x) * (s.facingLeft ? -1.0f : 1.0f);
    puppet->transform().setLocalScale(scale);
    // play() is called only when the state differs, not on each frame.
    if (auto* animator = puppet->getComponent<Animator>())
        if (!s.state.empty() && animator->state() != s.state) animator->play(s.state);
}

void RaceGhost::showSplit(double behind) {
    Label* label = splitText.get();
    if (!label) return;
    // Level with it shows no sign.
    const bool level = std::abs(behind) < 0.05;
    // The sign is written separately from the absolute value: -1.23 becomes "-1.2 s", and 0.04
    // becomes "0.0 s" in the ahead colour.
    label->text = fmt::format("{}{:.1f} s",
                              level          ? ""
                              : behind > 0.0 ? "+"
                                             : "-",
                              std::abs(behind));
    label->color = behind > 0.0 && !level ? behindColor : aheadColor;
    label->gameObject().setActive(true);
    splitHiddenAt_ = Engine::current().time() + splitSeconds;
}

void RaceGhost::hideSplitWhenDue() {
    Label* label = splitText.get();
    if (label && label->gameObject().activeSelf() && Engine::current().time() >= splitHiddenAt_)
        label->gameObject().setActive(false);
}

void RaceGhost::describe(ComponentRegistry& r) {
    r.add<RaceGhost>("RaceGhost")
        .field("figure", &RaceGhost::figure)
        .field("splitText", &RaceGhost::splitText)
        .field("aheadColor", &RaceGhost::aheadColor)
        .field("behindColor", &RaceGhost::behindColor)
        .field("splitSeconds", &RaceGhost::splitSeconds);
}

}  // namespace eb
