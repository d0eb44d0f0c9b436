#pragma once
// Triangle geometry on the CPU: positions, normals, colours, uvs and indices. The renderer
// uploads a mesh the first time it draws it and again when its version changes. Shared by
// `std::shared_ptr` between renderers, colliders and builders.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    /// Radius of the sphere about Center() that holds the box.
    float Radius() const { return glm::length(max - min) * 0.5f; }
};

class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  ///< per-vertex tint, multiplied with the material colour
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Fills missing normals, colours (white) and uvs (zero) so every array matches the
    /// positions; indices out of range are misuse and are dropped with a log line.
    void Validate();
    /// Recomputes the bounds and bumps the version; call after editing the arrays.
    void Changed();
    const Bounds& GetBounds() const { return bounds_; }
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

    /// Appends `other` transformed by `transform` (normals by its inverse transpose); bounds
    /// and version follow. `other` must be valid (see Validate).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    /// Gives each triangle its own three vertices with the face normal: the low-poly look.
    void MakeFlat();
    /// Sets every vertex colour.
    void SetColor(glm::vec4 color);

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

private:
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace stuntway
