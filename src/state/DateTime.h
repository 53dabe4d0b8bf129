#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace eb {

// A date and time as the save file stores it: a count of 100-ns ticks since 0001-01-01 00:00 in
// the low 62 bits and the kind in the top two (0 unspecified, 1 UTC, 2 local wall-clock time; 3
// is a local time that falls in the hour repeated at the end of summer time). The game keeps
// local times, so the gift and advert timers show the same clock reading on the next start.
// The raw 64-bit value is kept as read, so a record written back is byte for byte the same.
class DateTime {
public:
    enum class Kind : std::uint8_t {
        Unspecified = 0,  // no time zone
        Utc = 1,          // universal time
        Local = 2,        // local wall-clock time (also reported for the ambiguous-hour flag)
    };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last moment the format can hold.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // 0001-01-01 00:00, kind unspecified.
    constexpr DateTime() = default;

    // The raw value of the file, kept as it is. Ticks beyond kMaxTicks are not checked here: the
    // save reader refuses them before it builds a DateTime.
    static constexpr DateTime fromBinary(std::int64_t raw) { return DateTime(raw); }
    static DateTime fromTicks(std::int64_t ticks, Kind kind);
    // A local time from its calendar fields (month 1-12, day 1-31, hour 0-23); ticksRemainder
    // adds that many 100-ns ticks (0 to 9,999,999) to the second.
    static DateTime localFromCivil(int year, int month, int day, int hour, int minute, int second,
                                   int ticksRemainder = 0);
    // The local wall-clock reading of `t` in this process's time zone.
    static DateTime localFromSystem(std::chrono::system_clock::time_point t);

    constexpr std::int64_t toBinary() const { return raw_; }
    constexpr std::int64_t ticks() const { return raw_ & kTicksMask; }
    Kind kind() const;

    // Moves the time by `seconds` (rounded to the tick), staying inside 0001-9999; the kind stays.
    DateTime addSeconds(double seconds) const;
    // This time minus `earlier`, in seconds; the kinds are not looked at.
    double secondsSince(const DateTime& earlier) const;

    int year() const;
    int month() const;  // 1-12
    int day() const;    // 1-31
    int hour() const;   // 0-23
    int minute() const;
    int second() const;
    int ticksOfSecond() const;  // 0 to 9,999,999

    // Equal when the raw values are equal (same ticks and same kind); ordered by ticks first.
    constexpr bool operator==(const DateTime&) const = default;
    constexpr std::strong_ordering operator<=>(const DateTime& o) const {
        if (auto c = ticks() <=> o.ticks(); c != 0) return c;
        return raw_ <=> o.raw_;
    }

private:
    static constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
    constexpr explicit DateTime(std::int64_t raw) : raw_(raw) {}

    std::int64_t raw_ = 0;
};

}  // namespace eb
