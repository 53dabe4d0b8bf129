/*
 * Checks the warrior's number rules as plain functions, without an engine or a level. The cases
 * sit on the edges where rounding or cutting changes the result.
 */
#include "player/PlayerRules.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

using namespace PlayerRules;

TEST(PlayerRules, EnemyStrikeTakesOnePointOfDefencePerWholeHundred) {
    struct Case {
        int value;
        float defense;
        float expected;
    } cases[] = {
        {250, 5.0f, 240.0f},                       // 250 - 2 x 5
        {80, 5.0f, 80.0f},                         // below 100: no reduction at all
        {80, 40.0f, 80.0f},  {199, 5.0f, 194.0f},  // one whole hundred
        {100, 5.7f, 94.3f},                        // the defence itself is not cut
    };
    // The hundreds are cut to a whole number: 199 counts as one, so 199 - 1 x 5 = 194, while 80
    // counts as none, however high the defence.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(enemyStrikeDamage(c.value, c.defense), c.expected)
            << c.value << " with defence " << c.defense;
}

TEST(PlayerRules, BossStrikeCutsTheDefenceAndAThrownObjectDoesNot) {
    EXPECT_EQ(bossStrikeDamage(1000.0f, 5.7f), 950.0f);
    EXPECT_EQ(thrownObjectDamage(1000.0f, 5.7f), 94.0f);  // 94.3 to the nearest
    // Here the hundreds keep their fraction, unlike in an enemy strike: 320 - 3.2 x 5 = 304.
    EXPECT_EQ(bossStrikeDamage(320.0f, 5.0f), 304.0f);
    EXPECT_EQ(thrownObjectDamage(320.0f, 5.0f), 30.0f);  // 30.4
    EXPECT_EQ(thrownObjectDamage(450.0f, 0.0f), 45.0f);
}

TEST(PlayerRules, TrapAndHealthPotionTakeATenthOfTheMaximum) {
    EXPECT_FLOAT_EQ(trapDamage(1100.0f), 110.0f);
    EXPECT_FLOAT_EQ(potionHeal(1100.0f), 110.0f);
    EXPECT_FLOAT_EQ(potionHeal(1250.0f), 125.0f);
}

TEST(PlayerRules, AttackPotionRoundsHalvesToEven) {
    struct Case {
        float damage;
        float bonus;
    } cases[] = {{100, 10}, {105, 10}, {115, 12}, {125, 12}, {130, 13}, {385, 38}};
    // A tenth that ends in .5 goes to the even neighbour: 10.5 gives 10, 11.5 gives 12, 12.5 gives
    // 12 and 38.5 gives 38.
    for (const Case& c : cases)
        EXPECT_EQ(potionAttackBonus(c.damage), c.bonus) << "damage " << c.damage;
}

TEST(PlayerRules, StartPositionsCoverEveryLevelAndNothingElse) {
    struct Case {
        int level;
        Vec2 at;
    } cases[] = {{0, {-74.95f, 9.94f}},   {1, {-74.95f, 9.94f}},    {2, {-74.95f, -5.98f}},
                 {5, {-75.8f, -21.79f}},  {8, {-75.8f, -13.83f}},   {11, {-75.8f, -13.83f}},
                 {13, {-75.8f, -13.83f}}, {15, {-76.16f, -13.93f}}, {21, {-75.88f, -13.92f}},
                 {23, {-74.79f, -5.97f}}};
    for (const Case& c : cases) {
        auto p = levelStart(c.level);
        ASSERT_TRUE(p) << c.level;
        EXPECT_EQ(*p, c.at) << "level " << c.level;
    }
    // Levels just outside 0 to 23 give an empty result, which lets the caller keep an earlier
    // position.
    EXPECT_FALSE(levelStart(24));
    EXPECT_FALSE(levelStart(-1));
}

TEST(PlayerRules, LabelsWriteNumbersInTheirShortestForm) {
    EXPECT_EQ(healthLabel(1100.0f, 860.0f), "1100 / 860");
    EXPECT_EQ(healthLabel(1100.0f, 115.5f), "1100 / 115.5");
    EXPECT_EQ(shortest(94.3f), "94.3");
    // A negative zero must not show its sign.
    EXPECT_EQ(shortest(-0.0f), "0");
}

}  // namespace
}  // namespace eb
