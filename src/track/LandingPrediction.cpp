/*
 * Steps along the flight's parabola in straight pieces and stops at the first one the caller's
 * cast reports as hit.
 */
#include "track/LandingPrediction.h"

namespace stuntway::game {

LandingPrediction PredictLanding(glm::vec3 position, glm::vec3 velocity, glm::vec3 gravity, const PathCast& cast,
                                 const LandingPathSettings& settings) {
    LandingPrediction prediction;
    // The defaults give 4 s / 0.05 s = 80 pieces.
    const int steps = static_cast<int>(settings.horizonSeconds / settings.stepSeconds);
    glm::vec3 from = position;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) * settings.stepSeconds;
        // Worked out from the start each time, so errors do not build up from piece to piece.
        const glm::vec3 to = position + velocity * t + 0.5f * gravity * t * t;
        if (const std::optional<PathHit> hit = cast(from, to)) {
            prediction.lands = true;
            prediction.onRoad = hit->road;
            prediction.point = hit->point;
            prediction.normal = hit->normal;
            // The time at the piece's end, so up to one step later than the hit itself.
            prediction.seconds = t;
            return prediction;
        }
        from = to;
    }
    prediction.point = from;
    prediction.seconds = static_cast<float>(steps) * settings.stepSeconds;
    return prediction;
}

}  // namespace stuntway::game
