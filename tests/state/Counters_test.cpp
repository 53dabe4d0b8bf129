/*
 * Runs one table of additions through saturatingSum, sumFits and addSaturating, so that the
 * returned sum, the range test and the in-place update must agree at both ends of a 32-bit
 * counter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "state/Counters.h"

namespace eb {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// kMax + kHuge overflows even 64 bits, so a clamp applied after a plain 64-bit addition would come
// too late.
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

TEST(CountersTest, SumsStopAtTheLimitsOfACounterInsteadOfWrapping) {
    struct Case {
        std::int32_t value;
        std::int64_t amount;
        std::int32_t sum;
        // Landing exactly on a limit still fits, which is why a sum of kMax appears with both
        // answers.
        bool fits;
    };
    const Case cases[] = {
        {1000, 300, 1300, true},
        {kMax - 300, 300, kMax, true},
        {kMax - 299, 300, kMax, false},  // the large reward that used to turn gold negative
        {kMax, 1, kMax, false},
        {0, std::int64_t(kMax) * 10, kMax, false},  // kills x 10 gold from a damaged save
        {kMax, kHuge, kMax, false},
        {kMin, -1, kMin, false},
        {kMin, -kHuge, kMin, false},
        {5, -5, 0, true},
        {-7, 10, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " + " << c.amount);
        EXPECT_EQ(saturatingSum(c.value, c.amount), c.sum);
        EXPECT_EQ(sumFits(c.value, c.amount), c.fits);
        std::int32_t counter = c.value;
        addSaturating(counter, c.amount);
        EXPECT_EQ(counter, c.sum);
    }
}

}  // namespace
}  // namespace eb
