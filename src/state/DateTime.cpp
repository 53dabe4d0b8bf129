/*
 * Converts between packed tick values, calendar fields and the system clock. Construction leads
 * through `fromTicks`, which clamps the ticks and packs the kind above them; the calendar getters
 * undo this by splitting the ticks into whole days and a time of day. `addSeconds` changes the
 * ticks and carries the kind bits over untouched. Time zones matter only in `localFromSystem`; the
 * rest is plain arithmetic on the stored reading.
 */
#include "state/DateTime.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace eb {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, the epoch of std::chrono's calendar.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Tick 0 is day 0, which becomes day -719,162 of the chrono calendar, that is 0001-01-01.
year_month_day civilOf(std::int64_t ticks) {
    const std::int64_t dayCount = ticks / DateTime::kTicksPerDay;
    return year_month_day{sys_days{days{static_cast<int>(dayCount - kDaysTo1970)}}};
}

std::int64_t ticksOfDay(std::int64_t ticks) {
    return ticks % DateTime::kTicksPerDay;
}

}  // namespace

DateTime DateTime::fromTicks(std::int64_t ticks, Kind kind) {
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    // The clamp keeps the ticks out of the top two bits. `Local` sets the sign bit, so raw values
    // of local times are negative.
    return DateTime(ticks | (static_cast<std::int64_t>(kind) << 62));
}

DateTime DateTime::localFromCivil(int y, int mo, int d, int h, int mi, int s, int ticksRemainder) {
    const sys_days date =
        year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                       std::chrono::day{static_cast<unsigned>(d)}};
    // For 1970-01-02 01:00:00 the day count is 719,163 and the seconds of the day are 3600. The
    // fields are not validated here.
    const std::int64_t dayCount = date.time_since_epoch().count() + kDaysTo1970;
    const std::int64_t secondsOfDay = std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + s;
    return fromTicks(dayCount * kTicksPerDay + secondsOfDay * kTicksPerSecond + ticksRemainder,
                     Kind::Local);
}

DateTime DateTime::localFromSystem(system_clock::time_point t) {
    const auto sinceEpoch =
        duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(t.time_since_epoch());
    // Whole seconds rounded down, so times before 1970 keep a positive remainder.
    std::int64_t whole = sinceEpoch.count() / kTicksPerSecond;
    std::int64_t rest = sinceEpoch.count() % kTicksPerSecond;
    // One tick before 1970 divides to 0 with a remainder of -1; this turns it into second -1 plus
    // 9,999,999 ticks.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --whole;
    }
    const time_t asTimeT = static_cast<time_t>(whole);
    struct tm local {};
    // A time that cannot be converted becomes 0001-01-01 00:00, still marked local.
    if (localtime_r(&asTimeT, &local) == nullptr) return fromTicks(0, Kind::Local);
    return localFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, static_cast<int>(rest));
}

DateTime::Kind DateTime::kind() const {
    // Shifted as unsigned, since a signed shift would copy the sign bit and give -2 for `Local`.
    // The values 2 and 3 both report `Local`.
    const auto bits = static_cast<std::uint64_t>(raw_) >> 62;
    return bits == 0 ? Kind::Unspecified : bits == 1 ? Kind::Utc : Kind::Local;
}

DateTime DateTime::addSeconds(double seconds) const {
    // NaN would pass both range tests below and reach the integer cast, which has no defined
    // result for it.
    if (std::isnan(seconds)) return *this;
    // The tick count needs all 62 bits: only the change goes through floating point.
    const double delta = std::round(seconds * kTicksPerSecond);
    std::int64_t moved = 0;
    // Changes as large as the whole range are settled before the cast, so neither the cast nor the
    // 64-bit sum can overflow.
    if (delta >= static_cast<double>(kMaxTicks))
        moved = kMaxTicks;
    else if (delta <= -static_cast<double>(kMaxTicks))
        moved = 0;
    else
        moved = std::clamp<std::int64_t>(ticks() + static_cast<std::int64_t>(delta), 0, kMaxTicks);
    // Puts the original top bits back, including the value 3 that `kind` does not tell apart.
    return DateTime(moved | (raw_ & ~kTicksMask));
}

double DateTime::secondsSince(const DateTime& earlier) const {
    // Subtracted as integers first, which keeps short gaps exact to the tick; negative when
    // `earlier` is in fact later.
    return static_cast<double>(ticks() - earlier.ticks()) / kTicksPerSecond;
}

int DateTime::year() const {
    return static_cast<int>(civilOf(ticks()).year());
}
int DateTime::month() const {
    return static_cast<int>(unsigned{civilOf(ticks()).month()});
}
int DateTime::day() const {
    return static_cast<int>(unsigned{civilOf(ticks()).day()});
}
int DateTime::hour() const {
    return static_cast<int>(ticksOfDay(ticks()) / (3600 * kTicksPerSecond));
}
int DateTime::minute() const {
    // For 01:02:03 the day has 3723 seconds, so 62 whole minutes, and the remainder by 60 is 2.
    return static_cast<int>(ticksOfDay(ticks()) / (60 * kTicksPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticksOfDay(ticks()) / kTicksPerSecond % 60);
}
int DateTime::ticksOfSecond() const {
    // A day is a whole number of seconds, so the day part need not be removed first.
    return static_cast<int>(ticks() % kTicksPerSecond);
}

}  // namespace eb
