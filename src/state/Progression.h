#pragma once

namespace eb {

// How far the game goes: its levels, each with a flag and a star count in the save, and the
// warrior upgrade levels at which the second and third skills open (the first is open from the
// start).
inline constexpr int kLevelCount = 24;
inline constexpr int kSkill2Level = 5;
inline constexpr int kSkill3Level = 10;

}  // namespace eb
