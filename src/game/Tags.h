#pragma once

#include <string_view>

// The tags that content gives objects and that colliders and ray probes look for.
namespace eb::tags {

inline constexpr std::string_view kPlayer = "Player";           // the warrior's body
inline constexpr std::string_view kGround = "Ground";           // ground and walls of a layout
inline constexpr std::string_view kPlatform = "SGround";        // a platform: stood on, no wall
inline constexpr std::string_view kObstacle = "Obstacle";       // a trap's hurting part
inline constexpr std::string_view kEnemy = "Spawn";             // a melee enemy's body
inline constexpr std::string_view kBoss = "Boss";               // a boss's body
inline constexpr std::string_view kFallOut = "Bottom";          // the zone below a layout
inline constexpr std::string_view kKey = "KeyObject";           // a key to pick up
inline constexpr std::string_view kEnemyStrike = "SAttack";     // an enemy's strike box
inline constexpr std::string_view kBossStrike = "BAttack";      // a boss's strike box
inline constexpr std::string_view kBossThrown = "BAttackObj";   // a boss's thrown object
inline constexpr std::string_view kWarriorStrike = "PLAttack";  // the warrior's sword
inline constexpr std::string_view kSkillStrike = "PLSAttack";   // the warrior's skills
inline constexpr std::string_view kPetStrike = "PTAttack";      // the pet's fire

}  // namespace eb::tags
