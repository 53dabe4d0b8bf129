#pragma once

// The names of the scene files under content/scenes (and of the boss fight, added later).
namespace eb::scenes {

inline constexpr const char* kTitle = "START";        // the opening screen; the game starts here
inline constexpr const char* kHub = "PUBLIC";         // the hub: warrior, shop, settings
inline constexpr const char* kLevelSelect = "LEVEL";  // the map of the 24 levels
inline constexpr const char* kBossSelect = "BOSS";    // the choice of boss fights
inline constexpr const char* kLoading = "LOAD";       // the loading screen between runs
inline constexpr const char* kLevel = "LGAME";        // a level being played
inline constexpr const char* kBossFight = "BGAME";    // a boss fight being played

}  // namespace eb::scenes
