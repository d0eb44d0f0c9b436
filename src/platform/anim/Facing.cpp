/*
 * Tries up vectors in order of preference and takes the first that is not nearly parallel to the
 * direction; a direction of no length gives the identity.
 */
#include "platform/anim/Facing.h"

#include <array>
#include <cmath>

namespace stuntway {

glm::quat FacingRotation(glm::vec3 direction, glm::vec3 fallbackUp, glm::vec3 up) {
    if (glm::length(direction) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(direction);
    const std::array<glm::vec3, 3> candidates{up, fallbackUp, glm::vec3(1.0f, 0.0f, 0.0f)};
    for (const glm::vec3& candidate : candidates) {
        if (glm::length(candidate) < 1e-6f) continue;
        // 0.999 rules out angles under about 2.6 degrees, where the look-at's cross product nearly
        // vanishes.
        if (std::abs(glm::dot(forward, glm::normalize(candidate))) < 0.999f) {
            return glm::quatLookAtLH(forward, glm::normalize(candidate));
        }
    }
    return glm::quatLookAtLH(forward, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace stuntway
