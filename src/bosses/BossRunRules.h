#pragma once

#include <optional>
#include <string_view>

#include "platform/Object.h"

namespace eb {

class SaveState;

// The rules the boss-run screens share: which boss a selection button names, where each boss's
// best time is kept, and paying keys for a fight.
namespace BossRunRules {

// The 0-based boss that a selection button stands for: "Boss_1" to "Boss_<kBossCount>" give 0
// to kBossCount - 1; any other name gives none.
std::optional<int> bossFromButtonName(std::string_view name);

// The save state's best winning time of `boss` (seconds, 0 while never beaten; one of
// kBossBestTimes); null for a number that names no boss.
float* bestTime(SaveState& base, int boss);

// Pays `price` keys and saves; with fewer keys shows `notice` and changes nothing.
bool payKeys(int price, const ObjRef& notice);

// Leaves a boss fight for `scene` with the clock running again: the loading scene's wait counts
// game time, so a fight left from its pause menu must not carry the stopped clock along.
void leaveFight(const char* scene);

}  // namespace BossRunRules

}  // namespace eb
