/*
 * Keeps a triangle mesh's vertex arrays, indices and bounds consistent, and tracks identity and
 * change through an id and a version. After the arrays are edited directly, Changed repairs them,
 * measures the bounds and raises the version; MakeFlat ends in that same path. Append and SetColor
 * raise the version themselves and skip the repair.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Starts at 1, so 0 is not handed out first; the atomic counter keeps ids distinct when meshes are
// built on several threads.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is a new mesh as far as GPU caches go.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), normals(other.normals), colors(other.colors), uvs(other.uvs),
      indices(other.indices), bounds_(other.bounds_), id_(NextMeshId()) {}

// Keeps this mesh's own id and raises the version instead: it is the same mesh with new contents.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions = other.positions;
        normals = other.normals;
        colors = other.colors;
        uvs = other.uvs;
        indices = other.indices;
        bounds_ = other.bounds_;
        ++version_;
    }
    return *this;
}

// The position count rules: shorter arrays are padded with defaults, longer ones cut.
void Mesh::Validate() {
    const std::size_t n = positions.size();
    if (normals.size() != n) normals.resize(n, glm::vec3(0.0f, 1.0f, 0.0f));
    if (colors.size() != n) colors.resize(n, glm::vec4(1.0f));
    if (uvs.size() != n) uvs.resize(n, glm::vec2(0.0f));
    if (indices.size() % 3 != 0) {
        Log().error("Mesh::Validate: {} indices is not whole triangles; dropping the rest", indices.size());
        // With 7 indices, 7 % 3 = 1, so 6 stay.
        indices.resize(indices.size() - indices.size() % 3);
    }
    const bool outOfRange = std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; });
    if (outOfRange) {
        Log().error("Mesh::Validate: indices beyond {} vertices; dropping those triangles", n);
        std::vector<std::uint32_t> kept;
        // Drops whole triangles, so the remaining indices stay grouped in threes.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (indices[t] < n && indices[t + 1] < n && indices[t + 2] < n) {
                kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
            }
        }
        indices = std::move(kept);
    }
}

void Mesh::Changed() {
    Validate();
    if (positions.empty()) {
        bounds_ = {};
    } else {
        // Inverted limits let the first vertex set both corners; with no vertices they would stay
        // inverted, hence the separate empty case.
        bounds_.min = glm::vec3(std::numeric_limits<float>::max());
        bounds_.max = glm::vec3(std::numeric_limits<float>::lowest());
        for (const glm::vec3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    ++version_;
}

// Adds to all four vertex arrays in step, so this mesh's arrays must already match in length.
void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns (1,
    // 1, 0) into (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform flips the winding; swap two indices so faces still face out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const bool wasEmpty = positions.empty();
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        const glm::vec3 p = glm::vec3(transform * glm::vec4(other.positions[i], 1.0f));
        // The first point of an empty mesh replaces the old bounds, which would otherwise stretch
        // the box.
        bounds_.min = (wasEmpty && i == 0) ? p : glm::min(bounds_.min, p);
        bounds_.max = (wasEmpty && i == 0) ? p : glm::max(bounds_.max, p);
        positions.push_back(p);
        const glm::vec3 n = i < other.normals.size() ? normalMatrix * other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : n);
        colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    }
    for (std::size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        // With 4 vertices already here, the other mesh's index 2 becomes 6.
        const std::uint32_t a = base + other.indices[t];
        const std::uint32_t b = base + other.indices[t + 1];
        const std::uint32_t c = base + other.indices[t + 2];
        if (mirrored) {
            indices.insert(indices.end(), {a, c, b});
        } else {
            indices.insert(indices.end(), {a, b, c});
        }
    }
    ++version_;
}

// Gives each triangle its own three vertices, so a quad of 4 vertices and 6 indices ends with 6.
// Validating first makes every lookup below in range.
void Mesh::MakeFlat() {
    Validate();
    Mesh flat;
    flat.positions.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t idx[3] = {indices[t], indices[t + 1], indices[t + 2]};
        const glm::vec3 e1 = positions[idx[1]] - positions[idx[0]];
        const glm::vec3 e2 = positions[idx[2]] - positions[idx[0]];
        const glm::vec3 cross = glm::cross(e1, e2);
        // A triangle with almost no area has no usable cross product, so it takes its first
        // corner's normal.
        const glm::vec3 normal = glm::length(cross) > 1e-12f ? glm::normalize(cross) : normals[idx[0]];
        for (std::uint32_t i : idx) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(positions[i]);
            flat.normals.push_back(normal);
            flat.colors.push_back(colors[i]);
            flat.uvs.push_back(uvs[i]);
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    colors = std::move(flat.colors);
    uvs = std::move(flat.uvs);
    indices = std::move(flat.indices);
    Changed();
}

// Positions stay put, so the bounds need no update.
void Mesh::SetColor(glm::vec4 color) {
    colors.assign(positions.size(), color);
    ++version_;
}

}  // namespace stuntway
