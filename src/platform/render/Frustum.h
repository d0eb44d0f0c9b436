#pragma once
// The six planes of a camera's view volume, for culling by bounding sphere.
#include <array>

#include <glm/glm.hpp>

namespace stuntway {

class Frustum {
public:
    /// Planes of `viewProjection` (OpenGL clip space), normals pointing inwards.
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside one plane.
    bool IntersectsSphere(glm::vec3 center, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace stuntway
