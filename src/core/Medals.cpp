#include "core/Medals.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace stuntway::game {

namespace {
// A derived gold asks for a run that uses little more than half the countdown.
constexpr float kDerivedGold = 0.55f;
constexpr float kDerivedSilver = 0.7f;
constexpr float kDerivedBronze = 0.85f;
// Gold leaves the player this much over the autopilot, which drives a safe racing line.
constexpr float kGoldOverAutopilot = 1.08f;
// Bronze stays this far under the countdown: a finish just before time over earns nothing.
constexpr float kBronzeUnderLimit = 0.88f;

struct MedalLook {
    Medal medal;
    std::string_view title;
    glm::vec4 colour;
};
constexpr MedalLook kLooks[] = {
    {Medal::None, "NO MEDAL", {0.55f, 0.55f, 0.58f, 1.0f}},
    {Medal::Bronze, "BRONZE", {0.85f, 0.52f, 0.28f, 1.0f}},
    {Medal::Silver, "SILVER", {0.8f, 0.84f, 0.9f, 1.0f}},
    {Medal::Gold, "GOLD", {1.0f, 0.8f, 0.2f, 1.0f}},
};

const MedalLook& LookOf(Medal medal) {
    for (const MedalLook& look : kLooks) {
        if (look.medal == medal) return look;
    }
    return kLooks[0];
}

float Tenths(float seconds) {
    return std::round(seconds * 10.0f) / 10.0f;
}
}  // namespace

bool MedalTimes::FitLimit(float limit) const {
    return gold > 0.0f && gold <= silver && silver <= bronze && bronze <= limit;
}

Medal MedalFor(float seconds, const MedalTimes& times) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return Medal::None;
    if (seconds <= times.gold) return Medal::Gold;
    if (seconds <= times.silver) return Medal::Silver;
    if (seconds <= times.bronze) return Medal::Bronze;
    return Medal::None;
}

std::string_view MedalTitle(Medal medal) {
    return LookOf(medal).title;
}

glm::vec4 MedalColour(Medal medal) {
    return LookOf(medal).colour;
}

std::string FormatRaceTime(float seconds) {
    // Up to 99 minutes: a level's countdown is at most ten, a run with extra time a little more.
    if (!std::isfinite(seconds) || seconds <= 0.0f || seconds >= 6000.0f) return "-:--.--";
    const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
    return fmt::format("{}:{:02d}.{:02d}", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

MedalTimes DerivedMedalTimes(float limit) {
    return {.gold = Tenths(limit * kDerivedGold),
            .silver = Tenths(limit * kDerivedSilver),
            .bronze = Tenths(limit * kDerivedBronze)};
}

std::optional<MedalTimes> MedalTimesFromAutopilot(float autopilotSeconds, float limit) {
    if (!std::isfinite(autopilotSeconds) || autopilotSeconds <= 0.0f || !(limit > 0.0f)) return std::nullopt;
    const float gold = std::ceil(autopilotSeconds * kGoldOverAutopilot * 10.0f) / 10.0f;
    const float bronze = std::floor(limit * kBronzeUnderLimit * 10.0f) / 10.0f;
    if (bronze <= gold) return std::nullopt;
    const MedalTimes times{.gold = gold, .silver = Tenths((gold + bronze) * 0.5f), .bronze = bronze};
    return times.FitLimit(limit) ? std::optional(times) : std::nullopt;
}

}  // namespace stuntway::game
