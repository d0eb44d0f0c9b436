/*
 * Runs a level once per numbered driver through a caller-supplied function and reduces the results
 * to a completion count and a median time. Seeds are consecutive, so a deterministic run function
 * yields the same estimate again.
 */
#include "scenes/DriverEstimate.h"

#include <algorithm>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace stuntway::game {

std::string DriverEstimate::Describe() const {
    std::string text = fmt::format("{}/{} drivers finish ({:.0f}%)", completed, drivers, Rate() * 100.0f);
    // The median is left out when nobody finished, as its 0 would read as a time.
    if (completed > 0) text += fmt::format(", median {:.1f} s", medianSeconds);
    return text;
}

DriverEstimate EstimateWithDrivers(int drivers, const std::function<LevelRunResult(const LevelRunOptions&)>& run) {
    DriverEstimate estimate;
    std::vector<float> times;
    for (int seed = 1; seed <= drivers; ++seed) {
        LevelRunOptions options;
        options.driverSeed = static_cast<std::uint32_t>(seed);
        const LevelRunResult result = run(options);
        ++estimate.drivers;
        if (result.outcome != LevelRunOutcome::Completed) continue;
        ++estimate.completed;
        times.push_back(result.seconds);
    }
    if (!times.empty()) {
        // An even count averages the two middle times: 30, 40, 44 and 60 give 42.
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        estimate.medianSeconds = times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0f;
    }
    return estimate;
}

}  // namespace stuntway::game
