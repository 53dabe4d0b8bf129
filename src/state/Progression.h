#pragma once

namespace eb {

// How far the game goes: its levels, each with a flag and a star count in the save, its bosses,
// and the warrior upgrade levels at which the second and third skills open (the first is open from
// the start).
inline constexpr int kLevelCount = 24;
inline constexpr int kMostStarsPerLevel = 3;  // the best grade of a finish
// The boss fights (content/bosses.json holds one entry per boss, the boss-fight scene one arena
// and one boss each). The save file holds exactly three best times, bossCurrentTime01 to
// bossCurrentTime03 (state/BossRoster.h), and its members are a fixed format: a fourth boss is a
// file-format change, not only new content.
inline constexpr int kBossCount = 3;
inline constexpr int kSkill2Level = 5;
inline constexpr int kSkill3Level = 10;

}  // namespace eb
