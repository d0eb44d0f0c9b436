#pragma once
// How the stand-in advertising network behaves: how often loads are filled, how long they take,
// whether they fail, and how long its full-screen adverts run. Filled from settings or by tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdTypes.h"

namespace stuntway {

struct StandInAdSettings {
    /// The chance (0..1) that a load is filled, drawn from a generator seeded with `seed`.
    double fillRate = 1.0;
    std::uint32_t seed = 1;
    /// Fill decisions taken in order before `fillRate` applies: true filled, false no fill.
    std::vector<bool> fillSequence;
    /// Seconds of real time from a load to its outcome.
    double loadLatencySeconds = 0.5;
    /// When set, every load fails with this message.
    std::optional<std::string> forcedFailure;
    /// Seconds of real time before an interstitial offers its close control.
    double interstitialCloseDelaySeconds = 3.0;
    /// Seconds of real time a rewarded video must run to earn its reward.
    double rewardedCountdownSeconds = 5.0;
    AdReward reward{.type = "coins", .amount = 1.0};

    /// The settings with out-of-range values brought into range, each one logged.
    StandInAdSettings Checked() const;
};

}  // namespace stuntway
