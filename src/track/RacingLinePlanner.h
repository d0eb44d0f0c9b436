#pragma once
// Turns the speed caps along a racing line into speeds a car can hold: every point is slowed
// enough that the car can brake down to the points ahead of it.
#include <vector>

#include "track/TrackLayout.h"

namespace stuntway::game {

/// Fills `distance` along the line and lowers `targetSpeed` where braking for what comes next
/// needs it, at `braking` m/s².
void PlanRacingSpeeds(std::vector<RacingPoint>& line, float braking);

/// The index of the point nearest to `position` within `window` points of `hint` (all points
/// when hint is negative).
int NearestRacingPoint(const std::vector<RacingPoint>& line, glm::vec3 position, int hint = -1,
                       int window = 40);

}  // namespace stuntway::game
