#pragma once

#include <optional>
#include <string>

#include "platform/Math.h"
#include "state/Progression.h"

namespace eb {

// The warrior's arithmetic, kept apart from the component so that each rule can be checked on
// its own: start points of the level layouts, the four ways the warrior is hurt, the potions
// and the way numbers are written on labels. All of it is single precision, as the game has
// always computed it (the rounding of halves depends on that).
namespace PlayerRules {

inline constexpr Vec2 kBossFightStart{-30.0f, -14.2f};  // units

// Start point of the level layout `level` (0 to kLevelCount - 1), or nothing outside that range.
std::optional<Vec2> levelStart(int level);

// An enemy strike: the damage value less one point of defence per whole hundred of it.
float enemyStrikeDamage(int damageValue, float defense);
// A boss strike: reduced by the defence cut to a whole number, rounded half to even.
float bossStrikeDamage(float damageValue, float defense);
// An object thrown by a boss: a tenth of a strike reduced by the exact defence, rounded.
float thrownObjectDamage(float damageValue, float defense);
// A trap: a tenth of the maximum health.
float trapDamage(float maxHealth);

// Health potion: a tenth of the maximum health.
float potionHeal(float maxHealth);
// Attack potion: a tenth of the damage, to the nearest whole number (halves to even).
float potionAttackBonus(float playerDamage);

// Nearest whole number, halves to the even neighbour.
float roundHalfEven(float v);
// A float in its shortest decimal form without trailing zeros: 1100, 115.5, 94.3.
std::string shortest(float v);
// "1100 / 860": the maximum first.
std::string healthLabel(float maxHealth, float health);

}  // namespace PlayerRules
}  // namespace eb
