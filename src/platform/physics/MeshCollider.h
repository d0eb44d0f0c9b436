#pragma once
// A triangle mesh for static geometry (the track). Under a body it moves with the body but is
// never part of the body's own shape: Bullet's mesh shapes collide only as static or kinematic.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace stuntway {

class MeshCollider : public Collider {
public:
    /// Copies the triangles (three indices each, local positions). Indices out of range or a
    /// count that is not a multiple of three are bad data: logged, and the mesh is left empty.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    bool CanBePart() const override { return false; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace stuntway
