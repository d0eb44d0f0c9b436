/*
 * Brings the fill rate and the three durations into range on a copy, logging each correction; the
 * other fields pass through unchanged.
 */
#include "platform/sdk/StandInAdSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Infinity and NaN become 0 as well as negative values.
double AtLeastZero(double value, const char* name) {
    if (std::isfinite(value) && value >= 0.0) return value;
    Log().warn("ads: {} of {} is not a duration; using 0", name, value);
    return 0.0;
}
}  // namespace

StandInAdSettings StandInAdSettings::Checked() const {
    StandInAdSettings checked = *this;
    // The negated test also catches NaN, for which every comparison is false. A rate of 1.5
    // becomes 1, -0.2 becomes 0, and NaN is set to 0 explicitly because clamping would leave it
    // NaN.
    if (!(fillRate >= 0.0 && fillRate <= 1.0)) {
        checked.fillRate = std::isnan(fillRate) ? 0.0 : std::clamp(fillRate, 0.0, 1.0);
        Log().warn("ads: fill rate {} is outside 0..1; using {}", fillRate, checked.fillRate);
    }
    checked.loadLatencySeconds = AtLeastZero(loadLatencySeconds, "load latency");
    checked.interstitialCloseDelaySeconds =
        AtLeastZero(interstitialCloseDelaySeconds, "interstitial close delay");
    checked.rewardedCountdownSeconds = AtLeastZero(rewardedCountdownSeconds, "rewarded countdown");
    return checked;
}

}  // namespace stuntway
