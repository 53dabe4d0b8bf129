#pragma once

#include <array>

#include "state/Progression.h"
#include "state/SaveState.h"

namespace eb {

// Where the save keeps each boss's best winning time (seconds, 0 while never beaten), by boss
// number. The save file has these three members and no others for bosses: a fourth boss needs a
// new member, which changes the file format that older copies of the game read.
inline constexpr auto kBossBestTimes = std::to_array<float SaveState::*>({
    &SaveState::bossCurrentTime01,
    &SaveState::bossCurrentTime02,
    &SaveState::bossCurrentTime03,
});
static_assert(kBossBestTimes.size() == std::size_t(kBossCount),
              "one best time per boss in the save file: a new boss is a file-format change");

}  // namespace eb
