#pragma once
// Medals for a level's race time: gold, silver and bronze times, the fastest first. A level file
// may state them; a level without them gets times derived from its countdown.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace stuntway::game {

enum class Medal { None, Bronze, Silver, Gold };

struct MedalTimes {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;

    /// Gold at most silver at most bronze, all above 0 and within `limit`.
    bool FitLimit(float limit) const;

    friend bool operator==(const MedalTimes&, const MedalTimes&) = default;
};

/// The best medal `seconds` earns: a time equal to a medal's time still earns it.
Medal MedalFor(float seconds, const MedalTimes& times);

/// "GOLD", "SILVER", "BRONZE" or "NO MEDAL", as the screens show it.
std::string_view MedalTitle(Medal medal);

/// The medal's colour on screen; a dim grey for none.
glm::vec4 MedalColour(Medal medal);

/// A race time as "M:SS.hh" ("0:41.36", "12:05.00"); a time that is not a positive number as
/// "-:--.--".
std::string FormatRaceTime(float seconds);

/// Times for a level whose file states none: fractions of its countdown.
MedalTimes DerivedMedalTimes(float limit);

/// Times set from the autopilot's clean run: gold a little slower than the autopilot, bronze a
/// fair margin under the countdown, silver between them; whole tenths of a second. Nothing
/// when the autopilot's time leaves no room under the countdown for the three.
std::optional<MedalTimes> MedalTimesFromAutopilot(float autopilotSeconds, float limit);

}  // namespace stuntway::game
