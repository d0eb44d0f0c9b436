/*
 * Computes the waiting time, its text and the payout from plain numbers, and reads the two stored
 * values those sums start from. Stored values are kept as text and pass through StoredWhole, which
 * turns unusable text into 0. StoredRewardReady chains the steps: read the claim time, limit it to
 * now, compute the rest, test its sign.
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

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" fails, as do empty text, a number too large for
    // the type and "-5".
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

template <class Number>
Number StoredWhole(const StoredSettings& settings, std::string_view key, bool report = true) {
    const std::string text = settings.GetString(key, "0");
    if (auto value = ParseWhole<Number>(text)) return *value;
    if (report) Log().warn("DailyReward: stored {} '{}' is not a whole number; starting from 0", key, text);
    return 0;
}

}  // namespace

double RemainingSeconds(float durationMilliseconds, LocalTicks lastClaim, LocalTicks now) {
    // For a wait of 43,200,000 ms (12 hours), 1 ms elapsed leaves 43199.999 s, shown as
    // "11:59:59"; 43,200,001 ms elapsed leaves -0.001 s, which is ready.
    const std::int64_t elapsed = (now - lastClaim) / kTicksPerMillisecond;
    return (static_cast<double>(durationMilliseconds) - static_cast<double>(elapsed)) / 1000.0;
}

std::string FormatCountdown(double remainingSeconds) {
    // Negative time shows as 00:00:00. Fractions are cut, not rounded: 3725.9 gives 01:02:05.
    const double r = std::max(remainingSeconds, 0.0);
    const auto hours = static_cast<long>(std::floor(r / 3600.0));
    const auto minutes = static_cast<long>(std::floor(std::fmod(r, 3600.0) / 60.0));
    const auto seconds = static_cast<long>(std::floor(std::fmod(std::fmod(r, 3600.0), 60.0)));
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

int CashForDay(int day) {
    // Negative days pay like day 0. The 64-bit product lets day 2,147,483 reach 2,147,484,000
    // before it is cut to the int maximum.
    const std::int64_t cash = (static_cast<std::int64_t>(std::max(day, 0)) + 1) * 1000;
    return static_cast<int>(std::min<std::int64_t>(cash, std::numeric_limits<int>::max()));
}

int StoredDay(const StoredSettings& settings) {
    return StoredWhole<int>(settings, kNextRewardDayKey);
}

LocalTicks StoredClaimTime(const StoredSettings& settings) {
    return StoredWhole<LocalTicks>(settings, kLastClaimKey);
}

bool StoredRewardReady(const StoredSettings& settings, float durationHours, LocalTicks now) {
    // A claim time ahead of the clock counts from now, as the calendar itself counts it.
    // Read every frame: the calendar reports a bad value when it reads it, this does not.
    const LocalTicks last = std::min(StoredWhole<LocalTicks>(settings, kLastClaimKey, false), now);
    // Without the limit above, a future claim time would make the elapsed time negative and the
    // wait longer than the full duration.
    return IsReady(RemainingSeconds(HoursToMilliseconds(durationHours), last, now));
}

}  // namespace stuntway::game::reward_timing
