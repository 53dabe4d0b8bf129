/*
 * Settles a won level and presents the result. The start step turns kills into stars, moves the
 * run's gold into the saved total, opens the next level, saves, and then fills in the times. Two
 * timed routines drive the display: one lights the stars in turn, the other sets the flag that
 * lets update count the rewards up. That counting is for show only, since the gold is booked and
 * saved before it begins.
 */
#include "run/LevelFinish.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <algorithm>

#include "economy/Achievements.h"
#include "game/MenuActions.h"
#include "game/RunHooks.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "run/LevelHud.h"
#include "state/Counters.h"
#include "state/RunRecord.h"
#include "state/SaveState.h"

namespace eb {

int LevelFinish::starsFor(int enemies, int kills) {
    // The division drops the remainder, so a few enemies may be missed. With 10 enemies t is 3: 9
    // kills earn three stars, 6 to 8 earn two, fewer earn one. Below 3 enemies t is 0 and any
    // result earns three.
    int t = enemies / 3;
    if (kills >= 3 * t) return 3;
    if (kills < 2 * t) return 1;
    return 2;
}

void LevelFinish::start() {
    SaveState* base = SaveState::instance.get();
    if (!base) return;
    // The index counts from 0 and is clamped because it selects entries in the arrays below; the
    // label and showTimes use c + 1.
    int c = std::clamp(base->currentLevelNumber, 0, kLastLevelIndex);
    totalMonsterKillCount = base->inPlayStockMonster;
    int gold = base->inPlayStockGold;
    if (c >= int(levelMonsterCount.size()))
        spdlog::error("LevelFinish: no enemy count for level index {}", c);
    // A level without an entry counts as having 0 enemies, which starsFor rates at three stars.
    totalMonsterGameCount =
        c < int(levelMonsterCount.size()) ? levelMonsterCount[std::size_t(c)] : 0;

    if (levelNumberText) levelNumberText->text = fmt::format("{} / {}", c + 1, kLevelCount);
    if (monsterCountText)
        monsterCountText->text =
            fmt::format("{} / {}", totalMonsterKillCount, totalMonsterGameCount);

    inGameGoldCount = float(gold);
    // The product is taken in 64 bits so that a large kill count cannot overflow int before the
    // conversion.
    inGameMonsterCount = float(std::int64_t(totalMonsterKillCount) * kGoldPerKill);

    calcMonster = totalMonsterGameCount / 3;
    finishStarCount = starsFor(totalMonsterGameCount, totalMonsterKillCount);
    // The star count must be set before this routine starts, because its loop runs up to that
    // number.
    startRoutine(lightStarsOneByOne());

    // The latest run counts, also when it earned fewer stars than before.
    base->gStar[std::size_t(c)] = finishStarCount;
    addSaturating(base->inGameGold, gold);
    addSaturating(base->inGameGold, std::int64_t(totalMonsterKillCount) * kGoldPerKill);
    // The stock is emptied once it has been added to the total, so the same gold and kills are not
    // paid out twice. The display works from the copies taken above.
    base->inPlayStockGold = 0;
    base->inPlayStockMonster = 0;
    addSaturating(base->achievementTemp[kLevelsFinishedCounter], 1);
    if (finishStarCount == kMostStars)
        addSaturating(base->achievementTemp[kThreeStarFinishesCounter], 1);
    // After the last level the number stays put, so the line below marks no further level as open.
    if (c < kLastLevelIndex) base->currentLevelNumber = c + 1;
    base->levels[std::size_t(base->currentLevelNumber)] = true;
    // Saving comes after all the changes above, so the gold, stars, counters and opened level are
    // written together.
    base->Save();

    startRoutine(startCountUpAfterDelay());
    showTimes(c + 1);
}

// When the interface is missing or the finish was not reached, the run time reads "-" and only a
// stored best can appear. A run that replaces the best is put into the local copy, so both labels
// then show the same time.
void LevelFinish::showTimes(int level) {
    const LevelHud* hud = LevelHud::instance.get();
    const bool reached = hud && hud->reachedFinish();
    std::optional<BestRun> best = readBestRun(RunKind::Level, level);
    bool newBest = false;
    // The run is written as the best when its scene ends; the screen already counts it.
    if (reached && replacesBest(RunHooks::isAssisted(), hud->runSeconds(), best && best->assisted,
                                best ? std::optional<double>(best->seconds) : std::nullopt)) {
        best = BestRun{hud->runSeconds(), RunHooks::isAssisted()};
        newBest = true;
    }
    if (runTimeText) runTimeText->text = reached ? eb::runTimeText(hud->runSeconds()) : "-";
    if (bestTimeText) bestTimeText->text = best ? eb::runTimeText(best->seconds) : "-";
    setShown(newBestMark, newBest);
}

Routine LevelFinish::startCountUpAfterDelay() {
    co_await wait(kCountDelay);
    countingUp = true;
}

Routine LevelFinish::lightStarsOneByOne() {
    co_await wait(kFirstStarDelay);
    while (litStars < finishStarCount) {
        lightNextStar();
        co_await wait(kStarInterval);
    }
}

void LevelFinish::lightNextStar() {
    GameObject* star = std::size_t(litStars) < finishStar.size()
                           ? finishStar[std::size_t(litStars)].get()
                           : nullptr;
    // Counted before the check for a missing star, so the loop in lightStarsOneByOne still ends,
    // and the warning numbers stars from 1.
    ++litStars;
    if (!star) {
        spdlog::warn("LevelFinish: star {} is missing", litStars);
        return;
    }
    star->setActive(true);
    if (GameObject* sparkle = StarParticle.get()) {
        GameObject& copy =
            instantiate(*sparkle, star->transform().position(), transform().rotation(), star);
        // The scale is set on the copy after it is made, so the size given to the template does
        // not carry over.
        copy.transform().setLocalScale({1.0f, 1.0f});
        copy.setActive(true);
    }
}

void LevelFinish::update() {
    if (!countingUp) return;
    float dt = Time::deltaTime();
    // Each step is a share of the full amount, so any sum takes about one second to count up. With
    // 200 gold and a frame of 0.02 seconds, 4 are added per frame for some 50 frames; the minimum
    // stops the last step from overshooting.
    currentGold = std::min(inGameGoldCount, currentGold + dt * inGameGoldCount);
    currentMonster = std::min(inGameMonsterCount, currentMonster + dt * inGameMonsterCount);
    if (goldNumberText) goldNumberText->text = fmt::format("+{}", int(currentGold));
    if (monsterGoldText) monsterGoldText->text = fmt::format("(+{} )", int(currentMonster));
}

void LevelFinish::describe(ComponentRegistry& r) {
    r.add<LevelFinish>("LevelFinish")
        .field("levelMonsterCount", &LevelFinish::levelMonsterCount)
        .field("levelNumberText", &LevelFinish::levelNumberText)
        .field("goldNumberText", &LevelFinish::goldNumberText)
        .field("monsterCountText", &LevelFinish::monsterCountText)
        .field("monsterGoldText", &LevelFinish::monsterGoldText)
        .field("finishStar", &LevelFinish::finishStar)
        .field("StarParticle", &LevelFinish::StarParticle)
        .field("runTimeText", &LevelFinish::runTimeText)
        .field("bestTimeText", &LevelFinish::bestTimeText)
        .field("newBestMark", &LevelFinish::newBestMark);
}

}  // namespace eb
