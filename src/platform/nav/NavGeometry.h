#pragma once
// The triangles a walkable surface is built from, in world space, wound so that their front
// faces (counter-clockwise seen from outside) point out of the solid.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle

    /// A box of `halfExtents` about the origin of `transform` (which may rotate and scale).
    void AddBox(const glm::mat4& transform, glm::vec3 halfExtents);
    /// Triangles given in the local space of `transform`.
    void AddMesh(const glm::mat4& transform, const std::vector<glm::vec3>& localVertices,
                 const std::vector<std::uint32_t>& meshIndices);

    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    /// The corners of the axis-aligned box around every vertex; meaningless when empty.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

}  // namespace stuntway
