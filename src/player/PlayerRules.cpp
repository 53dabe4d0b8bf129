/*
 * Works out start points, damage, potion amounts and label text in functions that keep no state
 * and only return their result. The boss formulas and the attack bonus end in roundHalfEven, while
 * enemyStrikeDamage, trapDamage and potionHeal can return fractions.
 */
#include "player/PlayerRules.h"

#include <array>
#include <cmath>

#include "platform/Portable.h"

namespace eb::PlayerRules {

namespace {
// Indexed by level from 0. Extra rows fail to compile, but missing rows are silently filled with
// default points.
constexpr std::array<Vec2, kLevelCount> kLevelStarts{{
    {-74.95f, 9.94f},   {-74.95f, 9.94f},   {-74.95f, -5.98f},  {-75.87f, -13.85f},
    {-75.87f, 2.13f},   {-75.8f, -21.79f},  {-75.8f, -13.86f},  {-75.8f, -5.92f},
    {-75.8f, -13.83f},  {-75.8f, 2.11f},    {-75.8f, -21.74f},  {-75.8f, -13.83f},
    {-75.8f, -13.83f},  {-75.8f, -13.83f},  {-75.8f, 10.07f},   {-76.16f, -13.93f},
    {-76.05f, -5.91f},  {-76.05f, 10.08f},  {-75.88f, -13.89f}, {-75.88f, -5.97f},
    {-75.88f, -13.92f}, {-75.88f, -13.92f}, {-75.88f, 10.05f},  {-74.79f, -5.97f},
}};
constexpr float kDefensePerHundred = 100.0f;  // damage points per point of defence
constexpr float kTenthPercent = 10.0f;        // traps, potions and thrown objects: 10 %
}  // namespace

std::optional<Vec2> levelStart(int level) {
    // Tested before the cast, which would turn a negative level into a huge index.
    if (level < 0 || level >= kLevelCount) return std::nullopt;
    return kLevelStarts[std::size_t(level)];
}

// 250 damage against defence 3 holds 2 whole hundreds, so 250 - 2 * 3 = 244; from 0 to 99 damage,
// defence takes nothing off.
float enemyStrikeDamage(int damageValue, float defense) {
    int hundreds = damageValue / 100;  // whole-number division, toward zero
    return float(damageValue) - float(hundreds) * defense;
}

// 250 damage against defence 3.7 uses defence 3: 250 - 2.5 * 3 = 242.5, and the half goes to the
// even 242.
float bossStrikeDamage(float damageValue, float defense) {
    float d = std::trunc(defense);
    float reduced = damageValue + (damageValue / -kDefensePerHundred) * d;
    return roundHalfEven(reduced);
}

float thrownObjectDamage(float damageValue, float defense) {
    float reduced = damageValue - damageValue / kDefensePerHundred * defense;
    return roundHalfEven(reduced / 100.0f * kTenthPercent);
}

float trapDamage(float maxHealth) {
    return maxHealth / 100.0f * kTenthPercent;
}

float potionHeal(float maxHealth) {
    return maxHealth / 100.0f * kTenthPercent;
}

float potionAttackBonus(float playerDamage) {
    float tenth = playerDamage / 100.0f * kTenthPercent;
    return roundHalfEven(tenth);
}

float roundHalfEven(float v) {
    // The default rounding mode rounds halves to even.
    return std::nearbyint(v);
}

std::string shortest(float v) {
    if (v == 0.0f) v = 0.0f;  // no "-0"
    return shortestDecimal(v);
}

std::string healthLabel(float maxHealth, float health) {
    return shortest(maxHealth) + " / " + shortest(health);
}

}  // namespace eb::PlayerRules
