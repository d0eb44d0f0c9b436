#pragma once
// Procedural meshes for the low-poly look. Every builder returns flat-shaded geometry (one
// normal per face) centred as documented, with uvs in metres so tiling textures keep scale.
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace stuntway {

/// A cross-section point for extrusion: x across the path (right positive), y up.
struct ProfilePoint {
    glm::vec2 position;
    glm::vec4 color{1.0f};
};

/// One point of an extrusion path with the "up" the profile keeps there (banking).
struct PathPoint {
    glm::vec3 position;
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// A mesh to merge with where it goes.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
};

class MeshBuilder {
public:
    /// A box of `size` centred on the origin.
    static std::shared_ptr<Mesh> Box(glm::vec3 size);
    /// A ramp: full height at +z/2 falling to zero at -z/2, base on y = 0, centred in x and z.
    static std::shared_ptr<Mesh> Wedge(glm::vec3 size);
    /// A cylinder along y, base at y = 0, with `sides` faces around.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int sides = 12);
    /// A cone along y (tapering to `topRadius`), base at y = 0.
    static std::shared_ptr<Mesh> Cone(float bottomRadius, float topRadius, float height, int sides = 12);
    /// A faceted sphere about the origin.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, int rings = 8);
    /// A solid symmetric about x = 0 from its side view: `outline` lists (z, y, half width) points
    /// of a convex silhouette in the y/z plane, in order around it. The half width may change
    /// from point to point (a cabin narrowing towards its roof). Fewer than three points give an
    /// empty mesh.
    static std::shared_ptr<Mesh> SideProfile(std::span<const glm::vec3> outline);
    /// A flat rectangle in x/z facing up, centred on the origin, split into cells.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size, glm::ivec2 cells = {1, 1});
    /// Sweeps `profile` (an open polyline, left to right) along `path`; `closed` joins the
    /// profile's last point to its first. Each profile edge becomes a strip of quads. Fewer than
    /// two profile or path points give an empty mesh.
    static std::shared_ptr<Mesh> Extrude(std::span<const ProfilePoint> profile, std::span<const PathPoint> path,
                                         bool closed = false);
    /// Everything in one mesh (one draw call).
    static std::shared_ptr<Mesh> Merge(std::span<const MeshPart> parts);
};

}  // namespace stuntway
