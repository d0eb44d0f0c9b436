/*
 * Measures a line and plans its speeds from the end backwards, and finds the point nearest to a
 * position.
 */
#include "track/RacingLinePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace stuntway::game {

void PlanRacingSpeeds(std::vector<RacingPoint>& line, float braking) {
    float distance = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) distance += glm::distance(line[i - 1].position, line[i].position);
        line[i].distance = distance;
    }
    // Runs backwards because each cap depends on the already lowered one ahead. With 10 m/s ahead,
    // 30 m away, and braking at 5 m/s², the limit is sqrt(100 + 300) = 20 m/s.
    for (std::size_t i = line.size(); i-- > 1;) {
        const float step = line[i].distance - line[i - 1].distance;
        const float reachable = std::sqrt(line[i].targetSpeed * line[i].targetSpeed + 2.0f * braking * step);
        line[i - 1].targetSpeed = std::min(line[i - 1].targetSpeed, reachable);
    }
}

int NearestRacingPoint(const std::vector<RacingPoint>& line, glm::vec3 position, int hint, int window) {
    if (line.empty()) return -1;
    const int count = static_cast<int>(line.size());
    int first = 0;
    int last = count - 1;
    // The range leans forward: hint 100 with window 40 searches 90 to 140, cut to the line's ends.
    if (hint >= 0) {
        first = std::max(0, hint - window / 4);
        last = std::min(count - 1, hint + window);
    }
    int best = first;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = first; i <= last; ++i) {
        const glm::vec3 d = line[static_cast<std::size_t>(i)].position - position;
        const float squared = glm::dot(d, d);
        if (squared < bestDistance) {
            bestDistance = squared;
            best = i;
        }
    }
    return best;
}

}  // namespace stuntway::game
