#pragma once
// The rotation that turns an object's forward axis (+z) along a direction of travel.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace stuntway {

/// Keeps `up` as the object's up where it can; where the direction runs along `up` (the top of
/// a loop) it keeps `fallbackUp` instead, so the object does not spin.
glm::quat FacingRotation(glm::vec3 direction, glm::vec3 fallbackUp, glm::vec3 up = {0.0f, 1.0f, 0.0f});

}  // namespace stuntway
