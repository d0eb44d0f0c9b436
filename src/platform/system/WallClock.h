#pragma once
// The calendar time of the player's device, as opposed to the engine's frame clock. Daily
// rewards and download schedules follow it; tests put a clock of their own in its place so they
// can set "now" and move it.
#include <chrono>
#include <cstdint>

namespace stuntway {

/// Local wall-clock time in ticks of 100 nanoseconds since 0001-01-01 00:00 local time: the
/// unit the stored claim times are written in.
using LocalTicks = std::int64_t;

inline constexpr LocalTicks kTicksPerSecond = 10'000'000;
inline constexpr LocalTicks kTicksPerMillisecond = 10'000;

/// A day of the proleptic Gregorian calendar.
struct CalendarDate {
    int year = 1;
    unsigned month = 1;  ///< 1..12
    unsigned day = 1;    ///< 1..31
};

/// The ticks at the start of `date` plus `secondsIntoDay`.
LocalTicks TicksAt(CalendarDate date, std::int64_t secondsIntoDay = 0);
/// The day that `ticks` falls on.
CalendarDate DateAt(LocalTicks ticks);

class WallClock {
public:
    virtual ~WallClock() = default;
    /// Read fresh on each call: the player may change the device's clock at any time.
    virtual LocalTicks Now() const = 0;
    CalendarDate Today() const { return DateAt(Now()); }
};

/// The machine's clock in its local time zone.
class LocalWallClock final : public WallClock {
public:
    LocalTicks Now() const override;
};

}  // namespace stuntway
