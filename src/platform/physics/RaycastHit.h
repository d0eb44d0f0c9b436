#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace stuntway {

class Collider;
class Rigidbody;

/// What a ray cast found. The pointers are valid until the end of the frame.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

/// Layers are bits: object layer n is hit when bit n of the mask is set.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace stuntway
