/*
 * Turns stored strings and clock ticks into the countdown, the pay and the ready state of the
 * daily calendar. The stored numbers pass through one strict parser, and a value it refuses
 * becomes 0 or no value, so the arithmetic behind it gets numbers within known limits. Nothing is
 * kept between calls: the caller hands in the settings and the current time.
 */
#include "menus/RewardTiming.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"

namespace stuntway::game::reward_timing {

namespace {

// The whole text must be the number: "12" passes, while "12h" stops before the end and is refused.
// Empty text and a number too big for the type come back as an error.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text, Number max) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max) return std::nullopt;
    return value;
}

template <class Number>
Number StoredWhole(const StoredSettings& settings, std::string_view key, Number max, bool report = true) {
    // An absent key reads as "0", which parses, so a first start gives no warning.
    const std::string text = settings.GetString(key, "0");
    if (auto value = ParseWhole<Number>(text, max)) return *value;
    if (report) {
        Log().warn("DailyReward: stored {} '{}' is not a whole number from 0 to {}; starting from 0", key, text, max);
    }
    return 0;
}

}  // namespace

// Twelve hours are 43,200,000 ms, so one millisecond after a claim 43199.999 seconds are left.
// With no claim stored, lastClaim is 0 and the elapsed time is the whole of now.
double RemainingSeconds(float durationMilliseconds, LocalTicks lastClaim, LocalTicks now) {
    const std::int64_t elapsed = (now - lastClaim) / kTicksPerMillisecond;
    return (static_cast<double>(durationMilliseconds) - static_cast<double>(elapsed)) / 1000.0;
}

// Each part is rounded down: 43199.999 gives "11:59:59". A negative rest is shown as zero.
std::string FormatCountdown(double remainingSeconds) {
    const double r = std::max(remainingSeconds, 0.0);
    const auto hours = static_cast<long>(std::floor(r / 3600.0));
    const auto minutes = static_cast<long>(std::floor(std::fmod(r, 3600.0) / 60.0));
    const auto seconds = static_cast<long>(std::floor(std::fmod(std::fmod(r, 3600.0), 60.0)));
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

// The sum is done in 64 bits so that the cap is applied before narrowing: day 2,147,483 would pay
// 2,147,484,000, more than a 32-bit int holds. A negative day counts as day 0.
int CashForDay(int day) {
    const std::int64_t cash = (static_cast<std::int64_t>(std::max(day, 0)) + 1) * 1000;
    return static_cast<int>(std::min<std::int64_t>(cash, std::numeric_limits<int>::max()));
}

int StoredDay(const StoredSettings& settings) {
    return StoredWhole<int>(settings, kNextRewardDayKey, kMaxDay);
}

LocalTicks StoredClaimTime(const StoredSettings& settings) {
    return StoredWhole<LocalTicks>(settings, kLastClaimKey, kMaxClaimTime);
}

// Day 0 is a real day, so no chest has to be an empty result and cannot be 0.
std::optional<int> StoredUnopenedChest(const StoredSettings& settings) {
    if (!settings.HasKey(kUnopenedChestKey)) return std::nullopt;
    const std::string text = settings.GetString(kUnopenedChestKey);
    if (auto day = ParseWhole<int>(text, kMaxDay)) return day;
    Log().warn("DailyReward: stored {} '{}' is not a day; no chest waits", kUnopenedChestKey, text);
    return std::nullopt;
}

bool StoredRewardReady(const StoredSettings& settings, float durationHours, LocalTicks now) {
    // Read every frame: the calendar reports a bad value when it reads it, this does not.
    const LocalTicks last = StoredWhole<LocalTicks>(settings, kLastClaimKey, kMaxClaimTime, false);
    return IsReady(RemainingSeconds(HoursToMilliseconds(durationHours), last, now));
}

bool StoredRewardWaiting(const StoredSettings& settings, float durationHours, LocalTicks now) {
    return settings.HasKey(kUnopenedChestKey) || StoredRewardReady(settings, durationHours, now);
}

}  // namespace stuntway::game::reward_timing
