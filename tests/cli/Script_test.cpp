/*
 * Hands short texts to the script parser and to the command-line readers and checks which ones are
 * taken. Script lines go through one loop that also checks the wording and line number of each
 * refusal; the command-line readers are called directly. No script is run, and the two tests share
 * no state.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/Game.h"

namespace eb {
namespace {

// Every value a script or the command line gives is checked before anything runs: a value out
// of its range is refused with its line, never wrapped, cut or left to run for ever.
TEST(Script, ValuesOutOfTheirRangeAreRefusedWithTheirLine) {
    struct Case {
        const char* line;
        const char* error;  // a part of the message; empty: accepted
    };
    const Case cases[] = {
        {"wait 2.5", ""},
        {"wait 1e18", "wait needs seconds from 0 to"},
        {"wait -1", "wait needs seconds"},
        {"frames 120", ""},
        {"frames 1e30", "frames needs a whole count from 0 to 1000000000"},
        {"frames 2.5", "whole count"},
        {"frames 12 more", "unexpected \"more\""},
        {"clock +86400", ""},
        {"clock +nan", "clock needs +SECONDS"},
        {"clock +inf", "clock needs +SECONDS"},
        {"clock +1e30", "clock needs +SECONDS"},
        {"clock 86400", "clock needs +SECONDS"},
        {"clock +-5", "clock needs +SECONDS"},
        {"timescale 0.5", ""},
        {"timescale 1e30", "timescale needs a number from 0 to 100"},
        {"timescale nan", "timescale needs a number"},
        {"joystick 1 -1", ""},
        {"joystick 2 0", "each from -1 to 1"},
        {"slider SoundSlider 0.3", ""},
        {"slider SoundSlider 7", "from 0 to 1"},
        {"type NameEntry \xC3 and more words", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = Script::parse(std::string("# a comment\n") + c.line, "t.script", error);
        if (*c.error == '\0') {
            EXPECT_TRUE(script) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(script) << c.line;
            // Searching backwards from index 0 can match only at the very start, so the message
            // has to begin with the file and line.
            EXPECT_EQ(error.rfind("t.script:2: ", 0), 0u) << c.line << ": " << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        }
    }
    // The clock moves at most 50 years in one script, so it stays within what a save holds.
    std::string error, longTrip;
    // One line moves 3650 days, ten years of 365 days, and is in range by itself. Five lines reach
    // 50 such years and the sixth goes past, so the parser must keep a sum.
    for (int i = 0; i < 6; ++i) longTrip += "clock +315360000\n";
    EXPECT_FALSE(Script::parse(longTrip, "t.script", error));
    EXPECT_NE(error.find("t.script:6:"), std::string::npos) << error;
}

TEST(CommandLine, NumbersSizesAndDatesAreReadStrictly) {
    EXPECT_EQ(parseWholeNumber("0", 10), 0u);
    // The largest 64-bit value is still read; the list below has the number one higher, which
    // would wrap to 0.
    EXPECT_EQ(parseWholeNumber("18446744073709551615", UINT64_MAX), UINT64_MAX);
    for (const char* bad : {"", "18446744073709551616", "99999999999999999999999", "-1", "+1", " 1",
                            "1 ", "0x10", "1e3"})
        EXPECT_FALSE(parseWholeNumber(bad, UINT64_MAX)) << bad;
    EXPECT_FALSE(parseWholeNumber("11", 10));

    int w = 0, h = 0;
    EXPECT_TRUE(parseScreenSize("1280x720", w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // 4294967312 is 2^32 + 16, so a width cut to 32 bits would pass as 16.
    for (const char* bad : {"4294967312x16", "16x4294967312", "8193x16", "15x16", "1280x720x1",
                            "1280 x720", "x720", "1280x", "-16x16"})
        EXPECT_FALSE(parseScreenSize(bad, w, h)) << bad;

    EXPECT_TRUE(parseLocalTime("2026-03-01T10:00:00"));
    EXPECT_TRUE(parseLocalTime("2024-02-29T23:59:59"));
    // The last text has 19 characters like a good one, so checking the length alone would let it
    // through.
    for (const char* bad :
         {"2026-02-30T10:00:00", "2026-13-01T10:00:00", "2026-03-01T24:00:00",
          "2026-03-01T10:60:00", "0001-01-01T00:00:00", "9999-12-31T23:59:59",
          "2300-01-01T00:00:00", "2026-3-1T10:00:00", "2026-03-01 10:00:00", "+2026-03-01T10:00:0"})
        EXPECT_FALSE(parseLocalTime(bad)) << bad;
}

}  // namespace
}  // namespace eb
