/*
 * Tests gift codes from the parsing of the typed text to the gold they pay. The screen tests open
 * the code window in the hub, queue text into its entry field and press OK, then look at the gold,
 * the used flags, the message and which window is open. The codes are read from the settings, so
 * the tests hold for whatever table is configured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "economy/GiftCodes.h"
#include "flow/SceneFixture.h"
#include "flow/Settings.h"

namespace eb {
namespace {

struct GiftCodesTest : test::SceneFixture {
    void openHub(int gold = 0) {
        withSave([&](SaveState& b) {
            b.voteBool = true;
            b.inGameGold = gold;
            b.codeStatus = {};
        });
        open("PUBLIC");
        press("Codes");
    }
    void enter(const std::string& typed) {
        // The text is only queued here. The frame lets the field take it in before OK is pressed.
        engine.ui().queueText("CodeEntry", typed);
        frames(1);
        press("CodeOk");
    }
    std::string message() { return text("Canvas/CodeMenu/Window/CodeError"); }
    // Throws if the index is out of range or the entry is not a number, which fails the test
    // instead of typing a wrong code.
    std::string code(std::size_t i) {
        auto codes = settingWholeNumbers("giftCodes");
        return std::to_string(codes.at(i).value());
    }
};

// The limits are those of a signed 32-bit number: 2147483647 is read, one more gives nothing.
// Blanks are allowed around the number but not inside it.
TEST(GiftCodeNumber, ReadsADecimalWholeNumberWithBlanksAndLeadingZeros) {
    const struct {
        const char* text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"418207", 418207},
        {"  418207\t", 418207},
        {"0418207", 418207},
        {"+12", 12},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"", {}},
        {"   ", {}},
        {"abc", {}},
        {"12a", {}},
        {"4 18207", {}},
        {"+-1", {}},
        {"0x10", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.number) << c.text;
}

TEST_F(GiftCodesTest, TheCodeTableIsTenDistinctSixDigitNumbers) {
    auto codes = settingWholeNumbers("giftCodes");
    // The save keeps one used flag per code, so the table and the flags must have the same length.
    ASSERT_EQ(codes.size(), SaveRecord::kCodeCount);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        ASSERT_TRUE(codes[i]) << i;
        EXPECT_GE(*codes[i], 100000);
        EXPECT_LE(*codes[i], 999999);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(codes[i], codes[j]);
    }
}

TEST_F(GiftCodesTest, EachCodePaysOnceAndIsRememberedAfterARestart) {
    openHub(7);
    for (std::size_t i = 0; i < SaveRecord::kCodeCount; ++i) {
        SCOPED_TRACE(i);
        // A good code closes the window, so it has to be opened again from the second round on.
        if (!shown("Canvas/CodeMenu")) press("Codes");
        enter(code(i));
        EXPECT_EQ(base().inGameGold, 7 + 500 * int(i + 1));
        EXPECT_TRUE(base().codeStatus[i]);
        EXPECT_TRUE(shown("Canvas/CodeGiftMenu"));
        EXPECT_FALSE(shown("Canvas/CodeMenu"));
        press("CodeGiftClose");
        EXPECT_FALSE(shown("Canvas/CodeGiftMenu"));
    }
    // A new session reads the used flags from the file.
    open("PUBLIC");
    press("Codes");
    for (std::size_t i = 0; i < SaveRecord::kCodeCount; ++i) {
        SCOPED_TRACE(i);
        // Blanks and a leading zero lead to the same number, so a used code cannot be cashed again
        // by spelling it differently.
        enter(" 0" + code(i) + " ");
        EXPECT_EQ(message(), "This code has been used before");
        EXPECT_EQ(base().inGameGold, 7 + 5000);
        EXPECT_FALSE(shown("Canvas/CodeGiftMenu"));
    }
}

TEST_F(GiftCodesTest, UnknownNumbersAreNotFoundAndOtherTextDoesNothing) {
    openHub(100);
    // This number must not be in the configured table, or the test fails.
    enter("123456");
    EXPECT_EQ(message(), "This code was not found");
    // The message stays until another one replaces it, also past a good code.
    enter("abc");
    EXPECT_EQ(message(), "This code was not found");
    enter("  00" + code(3) + "  ");
    EXPECT_EQ(base().inGameGold, 600);
    EXPECT_TRUE(base().codeStatus[3]);
    EXPECT_EQ(message(), "This code was not found");
    press("CodeGiftClose");
    press("Codes");
    // The last entry is all digits but too large for 32 bits, so it is treated like text that is
    // no number.
    for (const char* nothing : {"", "abc", "99999999999"}) {
        enter(nothing);
        EXPECT_EQ(message(), "This code was not found") << nothing;
    }
    EXPECT_EQ(base().inGameGold, 600);
    // Only the fourth flag is set; the entries left out of the list start as false.
    EXPECT_EQ(base().codeStatus, (SaveRecord::CodeFlags{false, false, false, true}));
}

}  // namespace
}  // namespace eb
