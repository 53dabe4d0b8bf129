/*
 * Holds the checks and save state access that the boss screens share. A boss is 0-based here,
 * while button names count from 1. payKeys is the one function that changes the save state itself;
 * bestTime hands out a pointer through which the caller can do so.
 */
#include "bosses/BossRunRules.h"

#include <charconv>

#include "game/MenuActions.h"
#include "platform/Engine.h"
#include "state/BossRoster.h"
#include "state/SaveState.h"

namespace eb::BossRunRules {

namespace {
constexpr std::string_view kBossButtonPrefix = "Boss_";
}  // namespace

std::optional<int> bossFromButtonName(std::string_view name) {
    if (!name.starts_with(kBossButtonPrefix)) return std::nullopt;
    std::string_view digits = name.substr(kBossButtonPrefix.size());
    // The plain number only: no sign, no leading zero, nothing after it.
    if (digits.empty() || digits[0] == '0') return std::nullopt;
    int k = 0;
    // Both results matter: ec catches a number too large for int, and end catches trailing
    // characters. "Boss_2" gives k = 2 and returns 1, while "Boss_2x" and "Boss_02" give none.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (k < 1 || k > kBossCount) return std::nullopt;
    return k - 1;
}

float* bestTime(SaveState& base, int boss) {
    if (boss < 0 || boss >= kBossCount) return nullptr;
    // Points into the save state itself, so writing through it changes the stored time, though
    // nothing reaches the file until Save.
    return &(base.*kBossBestTimes[std::size_t(boss)]);
}

bool payKeys(int price, const ObjRef& notice) {
    SaveState* base = SaveState::instance.get();
    if (!base) return false;
    // Having exactly the price is enough: 10 keys pay a price of 10 and leave 0.
    if (base->itemKey < price) {
        setShown(notice, true);
        return false;
    }
    base->itemKey -= price;
    base->Save();
    return true;
}

void leaveFight(const char* scene) {
    Time::setTimeScale(1.0f);
    loadScene(scene);
}

}  // namespace eb::BossRunRules
