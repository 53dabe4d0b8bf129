/*
 * Checks DateTime as a tick count with a kind: conversion to and from civil fields, the packed
 * 64-bit form, the reading of the system clock in the local zone, and arithmetic at the edges of
 * the range. Expected values are mostly built with localFromCivil, so the first test pins that
 * function to known tick counts. The zone test sets TZ for the whole process through a scoped
 * guard.
 */
#include "state/DateTime.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace eb {
namespace {

using Kind = DateTime::Kind;

// Runs the process in another time zone for the length of a test.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // The value is copied at once, because the pointer from getenv may become invalid when
        // setenv changes the variable.
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // The C library may keep the old zone until tzset reads TZ again; the destructor needs the
        // same call.
        tzset();
    }
    ~TimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was unset, which is restored by removing the variable, not by setting an empty
    // string.
    std::optional<std::string> old_;
};

TEST(DateTime, CivilFieldsAndTicks) {
    struct Case {
        // rest counts the 100 ns ticks within the second, 0 to 9999999.
        int y, mo, d, h, mi, s, rest;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        // The value Mono's BinaryFormatter writes for this local time, without its kind bits.
        {2024, 2, 29, 23, 59, 58, 1234567, 0x08dc398288ab6987},
        {1970, 1, 1, 0, 0, 0, 1, 621355968000000001},
        {9999, 12, 31, 23, 59, 59, 9999999, DateTime::kMaxTicks},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::localFromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.rest);
        EXPECT_EQ(t.ticks(), c.ticks) << c.y;
        EXPECT_EQ(t.kind(), Kind::Local);
        // The kind sits in the top two bits. Local is 2 there, so the packed number is negative
        // although ticks() is not.
        EXPECT_EQ(t.toBinary(), c.ticks | (std::int64_t{2} << 62));
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.ticksOfSecond(), c.rest);
    }
}

TEST(DateTime, BinaryKeepsKindBits) {
    for (std::uint64_t top = 0; top < 4; ++top) {
        const auto raw = static_cast<std::int64_t>((top << 62) | 123456789);
        const DateTime t = DateTime::fromBinary(raw);
        EXPECT_EQ(t.toBinary(), raw);
        EXPECT_EQ(t.ticks(), 123456789);
        EXPECT_EQ(t.kind(), top == 0 ? Kind::Unspecified : top == 1 ? Kind::Utc : Kind::Local);
    }
    // The ambiguous-hour flag reads as local but stays a different value.
    EXPECT_NE(DateTime::fromBinary(static_cast<std::int64_t>(0xC000'0000'0000'0005)),
              DateTime::fromTicks(5, Kind::Local));
}

TEST(DateTime, LocalFromSystemUsesTheLocalZone) {
    using namespace std::chrono;
    // 2021-07-01 12:00:00.1234567 UTC.
    const auto t = system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(1625140800) + nanoseconds(123456700)));
    {
        // POSIX offsets are positive west of UTC, so -2 turns 12:00 UTC into 14:00 local.
        TimeZone zone("EBT-2");  // two hours east of UTC, no summer time
        const DateTime local = DateTime::localFromSystem(t);
        EXPECT_EQ(local, DateTime::localFromCivil(2021, 7, 1, 14, 0, 0, 1234567));
    }
    {
        TimeZone zone("UTC0");
        // 100 ns before 1970 keeps a positive tick count within the second.
        const DateTime before = DateTime::localFromSystem(
            system_clock::time_point(duration_cast<system_clock::duration>(nanoseconds(-100))));
        // The division into seconds must round down: -100 ns is second -1 plus 9999999 ticks, not
        // second 0 minus one tick.
        EXPECT_EQ(before, DateTime::localFromCivil(1969, 12, 31, 23, 59, 59, 9999999));
    }
}

TEST(DateTime, Arithmetic) {
    const DateTime t = DateTime::localFromCivil(2024, 12, 31, 23, 59, 59, 5000000);
    const DateTime later = t.addSeconds(1.5);
    // Half a second plus 1.5 carries through every field up to the year.
    EXPECT_EQ(later, DateTime::localFromCivil(2025, 1, 1, 0, 0, 1, 0));
    EXPECT_DOUBLE_EQ(later.secondsSince(t), 1.5);
    EXPECT_DOUBLE_EQ(t.secondsSince(later), -1.5);
    EXPECT_LT(t, later);
    EXPECT_EQ(t.addSeconds(86400).day(), 1);
    EXPECT_EQ(t.addSeconds(86400).kind(), Kind::Local);
    // The format's range holds; nonsense moves nothing.
    EXPECT_EQ(t.addSeconds(-1e20).ticks(), 0);
    // 1e20 seconds are 1e27 ticks, beyond 64 bits, so the bound must apply before the conversion
    // to an integer.
    EXPECT_EQ(t.addSeconds(1e20).ticks(), DateTime::kMaxTicks);
    // NaN compares false with both bounds, so clamping alone would not catch it.
    EXPECT_EQ(t.addSeconds(std::numeric_limits<double>::quiet_NaN()), t);
    EXPECT_EQ(DateTime::fromTicks(-5, Kind::Utc).ticks(), 0);
}

}  // namespace
}  // namespace eb
