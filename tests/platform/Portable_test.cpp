// The stand-ins for floating-point from_chars and to_chars that the WebAssembly build uses
// must take and give what the standard ones do here.
#include "platform/Portable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace eb {
namespace {

// Parses one text with both functions and compares error code, characters consumed and value, in
// that order. Each early return leaves out what has no meaning after that outcome.
template <class T>
void expectSameAsFromChars(const std::string& text) {
    // Both start at -7, which none of the texts spell, so a parser that reports success without
    // storing a value shows up as a mismatch.
    T standard = T(-7), portable = T(-7);
    const char* first = text.data();
    const char* last = first + text.size();
    auto s = std::from_chars(first, last, standard);
    auto p = portable::fromCharsByStrtod(first, last, portable);
    EXPECT_EQ(int(s.ec), int(p.ec)) << '"' << text << '"';
    if (s.ec == std::errc::invalid_argument) return;  // nothing read: the pointer is `first`
    EXPECT_EQ(s.ptr - first, p.ptr - first) << '"' << text << '"';
    // Out of range, as with 1e400, still consumes the whole number, so the pointers were compared
    // above, but there is no parsed value to compare.
    if (s.ec != std::errc()) return;
    // NaN has many bit patterns, so being NaN is enough.
    if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(portable)) << '"' << text << '"';
        return;
    }
    // Bits are compared because == treats 0 and -0 as equal, which would hide a lost sign in "-0".
    // Widening a float to double is exact, so one 64-bit comparison serves both types.
    EXPECT_EQ(bitCast<std::uint64_t>(double(standard)), bitCast<std::uint64_t>(double(portable)))
        << '"' << text << '"';
}

// Many texts sit where strtod and from_chars part ways. strtod skips the space in " 1", takes the
// plus in "+1" and reads "0x10" as 16, while from_chars refuses the first two and reads just the 0
// of the third. In "1e" the number ends before the e.
TEST(Portable, ParsesFloatsAsFromCharsDoes) {
    const std::vector<std::string> texts = {"0",
                                            "1.5",
                                            "-0.25",
                                            "94.3",
                                            "1e3",
                                            "2.5E-2",
                                            ".5",
                                            "5.",
                                            "-0",
                                            "1100",
                                            "1e",
                                            "1e+",
                                            "12abc",
                                            "0x10",
                                            "-0x1p3",
                                            "+1",
                                            " 1",
                                            "",
                                            "-",
                                            ".",
                                            "abc",
                                            "inf",
                                            "-nan",
                                            "1e400",
                                            "1e-400",
                                            "3.4028236e38",
                                            "0.1000000015",
                                            "123456789012345678901234567890"};
    // Both types are needed: 3.4028236e38 overflows a float but fits a double.
    for (const auto& t : texts) {
        expectSameAsFromChars<float>(t);
        expectSameAsFromChars<double>(t);
    }
}

TEST(Portable, WritesTheShortestFloatAsToCharsDoes) {
    for (float v : {0.0f, 1.0f, 1100.0f, 5.5f, 94.3f, 0.1f, -2.75f, 0.35f, 10.5f, 123456.7f, 1e-5f,
                    3.4028235e38f}) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        // to_chars writes no terminating null, so the string ends at the returned pointer.
        std::string standard(buf, r.ptr);
        std::string portable = portable::shortestDecimalByFmt(v);
        // Both are the shortest digits that read back as v; only the notation may differ.
        EXPECT_EQ(std::stof(standard), std::stof(portable)) << standard << " vs " << portable;
        // Within this range the text must match too. 0, 1e-5 and 3.4028235e38 fall outside it and
        // are compared by value alone.
        if (std::fabs(v) >= 1e-4f && std::fabs(v) < 1e7f) {
            EXPECT_EQ(standard, portable);
        }
    }
}

TEST(Portable, BitCastKeepsTheBits) {
    // 1.0 has sign 0, exponent field 127 and an empty fraction, giving 0x3F800000.
    EXPECT_EQ(bitCast<std::uint32_t>(1.0f), 0x3F800000u);
    EXPECT_EQ(bitCast<float>(0xC0200000u), -2.5f);
}

}  // namespace
}  // namespace eb
