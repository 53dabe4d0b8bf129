#pragma once

#include <cstdint>
#include <limits>

namespace eb {

// Counters of the save state (gold, items, potions, kills, achievement progress) are 32-bit
// ints in the save file. Every addition to one goes through these, so that a large reward or
// a long-played save stops at the limit instead of wrapping around to a negative number.

inline constexpr std::int64_t kCounterMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kCounterMin = std::numeric_limits<std::int32_t>::min();

// value + amount, held within the range of a counter.
constexpr std::int32_t saturatingSum(std::int32_t value, std::int64_t amount) {
    // Keep the 64-bit sum itself from overflowing for any amount.
    if (amount > kCounterMax - kCounterMin) return std::int32_t(kCounterMax);
    if (amount < kCounterMin - kCounterMax) return std::int32_t(kCounterMin);
    std::int64_t sum = std::int64_t(value) + amount;
    if (sum > kCounterMax) return std::int32_t(kCounterMax);
    if (sum < kCounterMin) return std::int32_t(kCounterMin);
    return std::int32_t(sum);
}

// True when value + amount is a counter value as it is, with nothing cut off.
constexpr bool sumFits(std::int32_t value, std::int64_t amount) {
    return amount >= kCounterMin - kCounterMax && amount <= kCounterMax - kCounterMin &&
           std::int64_t(value) + amount <= kCounterMax &&
           std::int64_t(value) + amount >= kCounterMin;
}

// counter += amount, saturating.
constexpr void addSaturating(std::int32_t& counter, std::int64_t amount) {
    counter = saturatingSum(counter, amount);
}

}  // namespace eb
