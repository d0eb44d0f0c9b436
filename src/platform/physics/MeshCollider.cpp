/*
 * Checks and stores a triangle mesh, and builds from it a Bullet triangle shape at the scale asked
 * for. Each shape carries its own scaled copy of the arrays, so a later SetMesh cannot change data
 * that a living shape still reads.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// The vertex and index arrays Bullet's mesh shape reads from; a base class so that they are
// built before the shape that points into them.
struct MeshArrays {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    // Bullet keeps only the pointers handed over here, so neither vector may grow or be reassigned
    // afterwards. A square of 4 vertices and 6 indices gives 12 scalars and 2 triangles.
    MeshArrays(const std::vector<glm::vec3>& source, const std::vector<std::uint32_t>& sourceIndices,
               glm::vec3 scale)
        : indices(sourceIndices.begin(), sourceIndices.end()) {
        vertices.reserve(source.size() * 3);
        for (const glm::vec3& v : source) {
            const glm::vec3 s = v * scale;
            vertices.insert(vertices.end(), {s.x, s.y, s.z});
        }
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(source.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

class OwnedMeshShape : private MeshArrays, public btBvhTriangleMeshShape {
public:
    // The shape builds its tree over the triangles in its constructor, so the arrays must be
    // filled by then.
    OwnedMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                   glm::vec3 scale)
        : MeshArrays(vertices, indices, scale), btBvhTriangleMeshShape(&array, true) {}
};
}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    bool valid = indices.size() % 3 == 0;
    // An index equal to the vertex count is already out of range; Bullet would read past the end
    // of the array with it. Empty input passes as valid.
    for (std::uint32_t i : indices) valid = valid && i < vertices.size();
    if (!valid) {
        Log().warn(
            "physics: mesh for '{}' rejected ({} vertices, {} indices, index out of range or not triangles)",
            Name(), vertices.size(), indices.size());
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 scale) const {
    // Without triangles the collider still gets a shape and keeps its place in the world, but
    // touches nothing.
    if (indices_.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedMeshShape>(vertices_, indices_, scale);
}

}  // namespace stuntway
