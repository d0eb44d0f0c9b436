#pragma once
// How hard a level is for people, estimated by letting many seeded human-like drivers
// (HumanDriver) play it: the share that reach the finish within the countdown, a fall or two
// allowed as the game allows them, and the median time of those that do.
#include <functional>
#include <string>

#include "scenes/GameplayLevelRun.h"

namespace stuntway::game {

struct DriverEstimate {
    int drivers = 0;
    int completed = 0;
    float medianSeconds = 0.0f;  ///< of the completed runs; 0 when none completed

    float Rate() const { return drivers > 0 ? static_cast<float>(completed) / static_cast<float>(drivers) : 0.0f; }
    /// "42/50 drivers finish (84%), median 41.3 s".
    std::string Describe() const;
};

/// Plays `run` once for each driver seed 1..`drivers` and sums the outcomes.
DriverEstimate EstimateWithDrivers(int drivers, const std::function<LevelRunResult(const LevelRunOptions&)>& run);

}  // namespace stuntway::game
