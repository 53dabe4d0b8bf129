/*
 * Pays a won fight into the save state and then shows the result. payWin does the paying and is
 * guarded by paid_, so the call at the win and the fallback in start cannot pay twice. It also
 * leaves gameFinishTime and currentTimeBase behind, the two totals that update counts up to once
 * the delayed routine has set countingUp.
 */
#include "bosses/BossRewardScreen.h"

#include <spdlog/spdlog.h>

#include <fmt/format.h>
#include <algorithm>

#include "bosses/BossFightReferee.h"
#include "bosses/BossRunRules.h"
#include "game/MenuActions.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "state/Counters.h"
#include "state/SaveState.h"

namespace eb {

namespace {

// A boss number outside the table earns 0, so tables of different lengths can be used side by
// side.
int rewardOf(const std::vector<int>& table, int boss) {
    return boss >= 0 && boss < int(table.size()) ? table[std::size_t(boss)] : 0;
}

}  // namespace

std::string BossRewardScreen::timeText(float seconds) {
    return fmt::format("+{:.1f}", seconds);
}

void BossRewardScreen::payWin(float fightSeconds) {
    SaveState* base = SaveState::instance.get();
    // Without a save state paid_ stays false, so a later call can still pay.
    if (paid_ || !base) return;
    paid_ = true;
    // Must be set before keepBestTime, which compares this field with the stored time.
    gameFinishTime = fightSeconds;
    const int boss = base->currentBossNumber;
    keepBestTime(boss);
    payReward(boss);
    // The best time and the reward reach the file together, in the frame of the win.
    base->Save();
}

void BossRewardScreen::start() {
    if (!paid_) {
        // Opened without a win being paid (never in a fight the referee ran): pay now, so that
        // what the screen shows is in the save.
        spdlog::warn("BossRewardScreen: opened before the win was paid; paying it now");
        const BossFightReferee* referee = BossFightReferee::instance.get();
        payWin(referee ? referee->gameFinishTime : 0.0f);
    }
    startRoutine(startCountUpAfterDelay());
    startRoutine(writePlayerNameAfterDelay());
}

void BossRewardScreen::keepBestTime(int boss) {
    float* best = BossRunRules::bestTime(*SaveState::instance, boss);
    if (!best) {
        spdlog::error("BossRewardScreen: no boss {}; no best time kept", boss);
        return;
    }
    // A stored 0 means no win yet, so the first win always replaces it. With 40.0 stored, a fight
    // of 42.5 leaves 40.0 and one of 38.0 replaces it.
    if (*best == 0.0f || *best > gameFinishTime) *best = gameFinishTime;
    currentTimeBase = *best;
}

void BossRewardScreen::payReward(int boss) {
    SaveState& base = *SaveState::instance;
    // The order here is the order of the giftCount labels. With the default tables, boss number 1
    // gives 10, 10, 10 and 2, so the last label reads "(+2)".
    const int amounts[] = {rewardOf(redStoneReward, boss), rewardOf(petEggReward, boss),
                           rewardOf(keyReward, boss), rewardOf(staminaReward, boss)};
    addSaturating(base.itemRedStone, amounts[0]);
    addSaturating(base.itemPetEgg, amounts[1]);
    addSaturating(base.itemKey, amounts[2]);
    addSaturating(base.itemStamina, amounts[3]);
    // Stops at the shorter of the two lists, so the content may supply fewer labels than there are
    // rewards.
    for (std::size_t i = 0; i < giftCount.size() && i < std::size(amounts); ++i)
        if (giftCount[i]) giftCount[i]->text = fmt::format("(+{})", amounts[i]);
}

Routine BossRewardScreen::startCountUpAfterDelay() {
    co_await wait(kCountStartSeconds);
    countingUp = true;
}

Routine BossRewardScreen::writePlayerNameAfterDelay() {
    co_await wait(kNameSeconds);
    if (playerName && SaveState::instance)
        playerName->text =
            levelAndName(SaveState::instance->playerUpLevel, SaveState::instance->gameName);
}

void BossRewardScreen::update() {
    if (!countingUp) return;
    const float dt = Time::deltaTime();
    // Each step is the frame's share of the total, so any total takes one second: a 60-second
    // fight at 0.02 seconds a frame climbs by 1.2. The minimum keeps the last step from
    // overshooting.
    shownFightTime = std::min(gameFinishTime, shownFightTime + dt * gameFinishTime);
    shownBestTime = std::min(currentTimeBase, shownBestTime + dt * currentTimeBase);
    if (finishTimeText) finishTimeText->text = timeText(shownFightTime);
    if (currentTimeText) currentTimeText->text = timeText(shownBestTime);
}

void BossRewardScreen::describe(ComponentRegistry& r) {
    r.add<BossRewardScreen>("BossRewardScreen")
        .field("redStoneReward", &BossRewardScreen::redStoneReward)
        .field("petEggReward", &BossRewardScreen::petEggReward)
        .field("keyReward", &BossRewardScreen::keyReward)
        .field("staminaReward", &BossRewardScreen::staminaReward)
        .field("finishTimeText", &BossRewardScreen::finishTimeText)
        .field("currentTimeText", &BossRewardScreen::currentTimeText)
        .field("playerName", &BossRewardScreen::playerName)
        .field("giftCount", &BossRewardScreen::giftCount);
}

}  // namespace eb
