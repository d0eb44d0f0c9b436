/*
 * Collects shapes as triangles in one shared vertex list and one index list. Each adder notes how
 * many vertices are already stored and shifts its own indices by that number, so shapes can be
 * appended in any order. The bounds are worked out afresh from the vertices at each call.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <limits>

namespace stuntway {

void NavGeometry::AddBox(const glm::mat4& transform, glm::vec3 halfExtents) {
    // Read before the corners go in: with 8 vertices stored, corner 2 of a second box becomes
    // index 10.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                               (i & 4) ? halfExtents.z : -halfExtents.z};
        vertices.push_back(glm::vec3(transform * glm::vec4(corner, 1.0f)));
    }
    // Corner i has x from bit 0, y from bit 1, z from bit 2; each face as two triangles,
    // counter-clockwise seen from outside.
    static constexpr std::array<std::uint32_t, 36> kFaces = {
        2, 6, 7, 2, 7, 3,  // +y
        0, 1, 5, 0, 5, 4,  // -y
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    for (std::uint32_t index : kFaces) indices.push_back(first + index);
}

void NavGeometry::AddMesh(const glm::mat4& transform, const std::vector<glm::vec3>& localVertices,
                          const std::vector<std::uint32_t>& meshIndices) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& v : localVertices) vertices.push_back(glm::vec3(transform * glm::vec4(v, 1.0f)));
    for (std::uint32_t index : meshIndices) indices.push_back(first + index);
}

glm::vec3 NavGeometry::BoundsMin() const {
    // Starts at the largest float so that the first vertex replaces it; without vertices it stays
    // there, above what BoundsMax gives.
    glm::vec3 low(std::numeric_limits<float>::max());
    for (const glm::vec3& v : vertices) low = glm::min(low, v);
    return low;
}

glm::vec3 NavGeometry::BoundsMax() const {
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& v : vertices) high = glm::max(high, v);
    return high;
}

}  // namespace stuntway
