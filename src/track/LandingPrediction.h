#pragma once
// Where a car in free flight comes down: its path from the current position and velocity under
// gravity, followed in short straight pieces, each tested against the solid world.
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

namespace stuntway::game {

/// What a piece of the path hits first: where, and whether that is road a car can land on.
struct PathHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    bool road = false;
};

/// The first solid thing on the straight piece from `from` to `to`, if any.
using PathCast = std::function<std::optional<PathHit>(glm::vec3 from, glm::vec3 to)>;

struct LandingPrediction {
    /// The path meets something solid within the horizon.
    bool lands = false;
    /// What it meets is road: false for a rail, scenery, or nothing at all.
    bool onRoad = false;
    /// Where it meets it; when it meets nothing, where the path ends.
    glm::vec3 point{0.0f};
    /// The surface's normal where it lands.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float seconds = 0.0f;
};

struct LandingPathSettings {
    float stepSeconds = 1.0f / 20.0f;
    float horizonSeconds = 4.0f;
};

LandingPrediction PredictLanding(glm::vec3 position, glm::vec3 velocity, glm::vec3 gravity, const PathCast& cast,
                                 const LandingPathSettings& settings = {});

}  // namespace stuntway::game
