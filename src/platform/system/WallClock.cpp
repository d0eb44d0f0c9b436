/*
 * Converts between calendar dates and 100-nanosecond ticks counted from 0001-01-01. Both
 * directions go through the day count of std::chrono, which starts in 1970, and shift it by
 * kEpochDay.
 */
#include "platform/system/WallClock.h"

#include <ctime>

namespace stuntway {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDay = -sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch().count();
constexpr std::int64_t kSecondsPerDay = 86'400;

}  // namespace

LocalTicks TicksAt(CalendarDate date, std::int64_t secondsIntoDay) {
    const sys_days day{std::chrono::year{date.year} / std::chrono::month{date.month} / std::chrono::day{date.day}};
    // 1970-01-02 is day 1 for std::chrono and, with kEpochDay at 719162, day 719163 here.
    const std::int64_t dayNumber = day.time_since_epoch().count() + kEpochDay;
    return (dayNumber * kSecondsPerDay + secondsIntoDay) * kTicksPerSecond;
}

CalendarDate DateAt(LocalTicks ticks) {
    const std::int64_t seconds = ticks / kTicksPerSecond;
    // Both integer divisions drop the remainder, so any time within a day gives the same date.
    const std::int64_t dayNumber = seconds / kSecondsPerDay - kEpochDay;
    const std::chrono::year_month_day date{sys_days{days{dayNumber}}};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

LocalTicks LocalWallClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch());
    // tm_gmtoff is in seconds east of UTC with daylight saving included: at UTC+2 it is 7200.
    const std::int64_t localNanos = sinceEpoch.count() + static_cast<std::int64_t>(local.tm_gmtoff) * 1'000'000'000;
    return (kEpochDay * kSecondsPerDay * kTicksPerSecond) + localNanos / 100;
}

}  // namespace stuntway
