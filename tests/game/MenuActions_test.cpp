/*
 * Checks the small helpers that turn menu values into text or numbers: a level label, a level
 * index read from a button's name, a shortened number and a count of hours. Each test stands alone
 * and shares no state.
 */
#include "game/MenuActions.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

TEST(MenuActions, LevelAndNameFallsBackToWarrior) {
    struct Case {
        int level;
        std::optional<std::string> name;
        const char* text;
    };
    const Case cases[] = {
        {3, std::nullopt, "Lv.3 Warrior"},
        {3, std::string(), "Lv.3 Warrior"},
        {3, std::string("Warrior"), "Lv.3 Warrior"},
        {3, std::string("Kai"), "Lv.3 Kai"},
        {20, std::string("warrior"), "Lv.20 warrior"},
    };
    for (const Case& c : cases) EXPECT_EQ(levelAndName(c.level, c.name), c.text) << c.text;
}

TEST(MenuActions, OnlyTheTwentyFourLevelButtonNamesChooseALevel) {
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    // Button numbers count from 1 and indexes from 0, so "LBtn24" gives 23. The digits must match
    // exactly: a leading zero, a sign, a trailing letter or a lower-case prefix gives no index.
    const Case cases[] = {
        {"LBtn1", 0},
        {"LBtn9", 8},
        {"LBtn10", 9},
        {"LBtn24", 23},
        {"LBtn0", std::nullopt},
        {"LBtn25", std::nullopt},
        {"LBtn", std::nullopt},
        {"LBtn01", std::nullopt},
        {"LBtn1x", std::nullopt},
        {"LBtn-1", std::nullopt},
        {"lbtn3", std::nullopt},
        {"Boss_1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(levelIndexFromButtonName(c.name), c.index) << c.name;
}

TEST(MenuActions, ShortNumbersAndWholeHours) {
    EXPECT_EQ(shortNumber(1100.0f), "1100");
    EXPECT_EQ(shortNumber(5.5f), "5.5");
    EXPECT_EQ(shortNumber(94.3f), "94.3");

    DateTime t = DateTime::localFromCivil(2026, 3, 1, 8, 0, 0);
    EXPECT_EQ(wholeHoursBetween(t, t.addSeconds(11 * 3600 + 59 * 60)), 11);
    EXPECT_EQ(wholeHoursBetween(t, t.addSeconds(12 * 3600)), 12);
    // Hours round toward zero: minus 1800 s is 0, and minus 10801 s is -3 where rounding down
    // would give -4.
    EXPECT_EQ(wholeHoursBetween(t, t.addSeconds(-1800)), 0);
    EXPECT_EQ(wholeHoursBetween(t, t.addSeconds(-3 * 3600 - 1)), -3);
}

}  // namespace
}  // namespace eb
