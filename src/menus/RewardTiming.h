#pragma once
// The daily calendar's arithmetic, shared by the calendar screen and the main menu's entry so
// both tell the same time: the wait since the last claim, the countdown text, the cash a day
// pays, and the two stored values read back with their faults mended.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/WallClock.h"

namespace stuntway {
class StoredSettings;
}

namespace stuntway::game::reward_timing {

inline constexpr std::string_view kNextRewardDayKey = "NextRewardDay";
inline constexpr std::string_view kLastClaimKey = "LastTimeRewardClaimed";
/// The day of a claim whose chest has not been opened yet; absent when every claim is paid.
/// Written with the claim and removed with the payout, so a run that ends on the chest page
/// finds the chest still waiting at the next start.
inline constexpr std::string_view kUnopenedChestKey = "UnopenedRewardDay";

/// The highest day index kept. Two claims a day reach it in more than a thousand years; past it
/// the index stands still instead of overflowing.
inline constexpr int kMaxDay = 1'000'000;
/// The latest claim time kept: the last tick of the year 9999, the end of the local calendar.
inline constexpr LocalTicks kMaxClaimTime = 3'155'378'975'999'999'999;

/// Seconds left before the next claim: the whole milliseconds since `lastClaim` (truncated)
/// taken from the waiting time. Below 0 means ready; exactly 0 is not yet. In double: a float
/// cannot tell one millisecond from the next across a twelve-hour wait.
double RemainingSeconds(float durationMilliseconds, LocalTicks lastClaim, LocalTicks now);
inline bool IsReady(double remainingSeconds) { return remainingSeconds < 0.0; }
/// "HH:MM:SS", each at least two digits ("11:59:59"; "100:00:00" for a long wait).
std::string FormatCountdown(double remainingSeconds);

/// The cash the claim of day `day` pays: (day + 1) x 1000, the same rule for every day,
/// the last one included. Saturates instead of overflowing.
int CashForDay(int day);

/// "NextRewardDay": the day to claim next. Absent: 0. Anything but a whole number from 0 to
/// kMaxDay (the game writes nothing else): 0, with a warning.
int StoredDay(const StoredSettings& settings);
/// "LastTimeRewardClaimed": the local time of the last claim. Absent: 0 (never claimed).
/// Anything but a whole number from 0 to kMaxClaimTime: 0, with a warning.
LocalTicks StoredClaimTime(const StoredSettings& settings);
/// "UnopenedRewardDay": the claimed day whose chest waits to be opened, if any. A value that is
/// not a day index (0 to kMaxDay) is dropped with a warning.
std::optional<int> StoredUnopenedChest(const StoredSettings& settings);

/// Whether a reward can be claimed now, from the stored values alone.
bool StoredRewardReady(const StoredSettings& settings, float durationHours, LocalTicks now);
/// Whether the main menu should point at the calendar: a reward is ready or a chest waits.
bool StoredRewardWaiting(const StoredSettings& settings, float durationHours, LocalTicks now);
/// The day after `day`, standing still at kMaxDay.
inline int NextDay(int day) { return day < kMaxDay ? day + 1 : kMaxDay; }

/// `hours` in milliseconds, the unit the wait is measured in.
inline float HoursToMilliseconds(float hours) { return hours * 3600.0f * 1000.0f; }

}  // namespace stuntway::game::reward_timing
