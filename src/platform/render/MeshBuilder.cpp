/*
 * Builds flat-shaded triangle meshes: boxes, ramps, cones, spheres, grids, side silhouettes and
 * profiles swept along a path, and joins finished meshes into one. The shape builders work out
 * corner positions and a rough outward direction, then leave winding, normals and indices to the
 * helpers at the top. A quad goes through AddQuad, which passes it on to AddFace when flat or to
 * AddTriangle twice when bent. The helpers only append, and they keep positions, normals, colors
 * and uvs at equal length, since one index addresses all four. The builders share no state: each
 * fills a fresh Mesh and hands it out through Finish.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <tuple>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Winding is chosen from `outward`, so callers list corners in any rotational order.
void AddTriangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 ua, glm::vec2 ub,
                 glm::vec2 uc, glm::vec4 color = glm::vec4(1.0f)) {
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area. Only the sign against `outward` matters, so callers may
    // pass any length and a rough direction.
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0.0f) {
        // Swapping two corners reverses the winding. The uvs must move with their corners, and
        // negating n saves computing the cross product again.
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    const float len = glm::length(n);
    // Returns before anything is appended, so a dropped triangle leaves no stray vertices, and the
    // division below never sees a zero length.
    if (len < 1e-12f) return;  // degenerate: nothing to see
    n /= len;
    // Taken before the pushes: indices count from the start of the whole mesh, not from this
    // triangle.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(color);
        m.uvs.push_back(uv);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A flat convex polygon sharing its corners between the triangles of a fan: fewer vertices
// for the same flat look, which is most of the vertex work on software GL.
void AddFace(Mesh& m, std::span<const glm::vec3> corners, std::span<const glm::vec2> uvs, glm::vec3 outward,
             glm::vec4 color = glm::vec4(1.0f)) {
    glm::vec3 n(0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i) {  // Newell's normal: robust for any polygon
        const glm::vec3& p = corners[i];
        const glm::vec3& q = corners[(i + 1) % corners.size()];
        n += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    // As with a triangle's cross product, this length is twice the polygon's area, so the same
    // threshold drops faces that have collapsed to a line or a point.
    const float len = glm::length(n);
    if (len < 1e-12f) return;
    n /= len;
    // The corners are stored in the caller's order either way; only the index order below turns
    // the face round. `uvs` therefore needs an entry for each corner, in the same order.
    const bool reversed = glm::dot(n, outward) < 0.0f;
    if (reversed) n = -n;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.colors.push_back(color);
        m.uvs.push_back(uvs[i]);
    }
    // The fan starts at corner 0, so four corners give (0,1,2) and (0,2,3), or (0,2,1) and (0,3,2)
    // when reversed. Writing i + 1 < size rather than i < size - 1 keeps the unsigned size from
    // wrapping on an empty span.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        if (reversed) {
            m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
        } else {
            m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
        }
    }
}

// A quad: one shared face when flat, two triangles with their own normals when twisted.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec2 ua,
             glm::vec2 ub, glm::vec2 uc, glm::vec2 ud, glm::vec4 color = glm::vec4(1.0f)) {
    // Normals of the two halves on either side of the diagonal a-c, the same split the two
    // triangles below use.
    const glm::vec3 n1 = glm::cross(b - a, c - a);
    const glm::vec3 n2 = glm::cross(c - a, d - a);
    const float l1 = glm::length(n1), l2 = glm::length(n2);
    // A cosine of 0.9999 is an angle of about 0.8 degrees; below that bend the quad counts as flat
    // and needs 4 vertices instead of 6. A half without area has no normal to compare, so such a
    // quad goes to AddFace, which still draws the other half.
    if (l1 > 1e-12f && l2 > 1e-12f && glm::dot(n1 / l1, n2 / l2) < 0.9999f) {
        AddTriangle(m, a, b, c, outward, ua, ub, uc, color);
        AddTriangle(m, a, c, d, outward, ua, uc, ud, color);
        return;
    }
    const glm::vec3 corners[4] = {a, b, c, d};
    const glm::vec2 uvs[4] = {ua, ub, uc, ud};
    AddFace(m, corners, uvs, outward, color);
}

// A planar quad with uvs in metres along its first two edges.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
             glm::vec4 color = glm::vec4(1.0f)) {
    // The fallback axes stand in when two corners coincide, because normalizing a zero vector
    // would put NaN into the uvs.
    const glm::vec3 uAxis = glm::length(b - a) > 0.0f ? glm::normalize(b - a) : glm::vec3(1, 0, 0);
    const glm::vec3 vAxis = glm::length(d - a) > 0.0f ? glm::normalize(d - a) : glm::vec3(0, 0, 1);
    // Projects onto both axes from corner a: a 3 by 2 rectangle gets (0,0), (3,0), (3,2) and
    // (0,2).
    auto uv = [&](glm::vec3 p) { return glm::vec2(glm::dot(p - a, uAxis), glm::dot(p - a, vAxis)); };
    AddQuad(m, a, b, c, d, outward, uv(a), uv(b), uv(c), uv(d), color);
}

// Changed() has to follow the last edit of the arrays, so builders call this on return, early
// returns with an empty mesh included.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->Changed();
    return mesh;
}
}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // The two axes lying in the face: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                return p;
            };
            AddQuad(*mesh, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Wedge(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
    // First letter: b is the back edge at -z, f the front edge at +z, t the top edge above the
    // front. The second is left (-x) or right (+x).
    const glm::vec3 bl(-x, 0, -z), br(x, 0, -z), fl(-x, 0, z), fr(x, 0, z), tl(-x, y, z), tr(x, y, z);
    AddQuad(*mesh, bl, br, fr, fl, {0, -1, 0});
    AddQuad(*mesh, fl, fr, tr, tl, {0, 0, 1});
    // The slope rises along (0, size.y, size.z), and (0, size.z, -size.y) is perpendicular to it.
    // For a size of (2, 1, 4) that is (0,1,4) against (0,4,-1), with a dot product of 0.
    AddQuad(*mesh, bl, br, tr, tl, {0.0f, size.z, -size.y});
    AddTriangle(*mesh, bl, fl, tl, {-1, 0, 0}, {0, 0}, {size.z, 0}, {size.z, y});
    AddTriangle(*mesh, br, fr, tr, {1, 0, 0}, {0, 0}, {size.z, 0}, {size.z, y});
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::SideProfile(std::span<const glm::vec3> outline) {
    auto mesh = std::make_shared<Mesh>();
    if (outline.size() < 3) return Finish(mesh);
    glm::vec3 centre(0.0f);
    // Outline points hold (z, y, half width), so x and y change places here and the half width is
    // left out: the centre lies on the plane x = 0.
    for (const glm::vec3& p : outline) centre += glm::vec3(0.0f, p.y, p.x) / static_cast<float>(outline.size());
    auto side = [](const glm::vec3& p, float sign) { return glm::vec3(sign * p.z, p.y, p.x); };
    for (float sign : {-1.0f, 1.0f}) {
        // A fan of its own triangles: a side whose half width varies is not flat.
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            const glm::vec3 a = side(outline[0], sign), b = side(outline[i], sign), c = side(outline[i + 1], sign);
            // Outward is taken as the direction from the centre to the triangle's own middle,
            // which lets the outline run either way round. This and the fan both rely on the
            // silhouette being convex.
            AddTriangle(*mesh, a, b, c, (a + b + c) / 3.0f - centre, {a.z, a.y}, {b.z, b.y}, {c.z, c.y});
        }
    }
    // The rim joins the two sides, one quad per outline edge, the last edge closing back to point
    // 0. Where a half width is zero the quad narrows to a triangle, and where both are zero it has
    // no area and is dropped.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec3& p = outline[i];
        const glm::vec3& q = outline[(i + 1) % outline.size()];
        const glm::vec3 mid(0.0f, (p.y + q.y) * 0.5f, (p.x + q.x) * 0.5f);
        AddQuad(*mesh, side(p, 1.0f), side(q, 1.0f), side(q, -1.0f), side(p, -1.0f), mid - centre);
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float bottomRadius, float topRadius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    sides = std::max(3, sides);
    auto ring = [&](int i, float r, float y) {
        // Angle 0 points along +z. Index `sides` comes back to index 0 apart from rounding, so the
        // last face closes the ring.
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
        return glm::vec3(r * std::sin(a), y, r * std::cos(a));
    };
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 b0 = ring(i, bottomRadius, 0), b1 = ring(i + 1, bottomRadius, 0);
        const glm::vec3 t0 = ring(i, topRadius, height), t1 = ring(i + 1, topRadius, height);
        const glm::vec3 mid = (b0 + b1 + t0 + t1) * 0.25f;
        const glm::vec3 outward = glm::vec3(mid.x, 0.0f, mid.z);
        // With a top radius of zero t0 and t1 are the same point, so one triangle covers the side.
        if (topRadius > 0.0f) {
            AddQuad(*mesh, b0, b1, t1, t0, outward);
        } else {
            AddTriangle(*mesh, b0, b1, t0, outward + glm::vec3(0, 0.01f, 0), {0, 0}, {1, 0}, {0.5f, height});
        }
    }
    // The caps are single faces, uvs in metres across them.
    for (auto [radius, y, up] : {std::tuple{bottomRadius, 0.0f, -1.0f}, std::tuple{topRadius, height, 1.0f}}) {
        // A pointed end has no cap. The bottom cap's ring runs the same way as the top one's, and
        // `up` makes AddFace reverse one of them.
        if (radius <= 0.0f) continue;
        std::vector<glm::vec3> cap;
        std::vector<glm::vec2> uvs;
        for (int i = 0; i < sides; ++i) {
            cap.push_back(ring(i, radius, y));
            uvs.emplace_back(cap.back().x, cap.back().z);
        }
        AddFace(*mesh, cap, uvs, {0.0f, up, 0.0f});
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int sides) {
    return Cone(radius, radius, height, sides);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto point = [&](int seg, int ring) {
        // theta runs from the pole at +y (ring 0) down to the pole at -y (ring `rings`), and phi
        // goes round the y axis.
        const float theta = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = kTwoPi * static_cast<float>(seg) / static_cast<float>(segments);
        return radius * glm::vec3(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            // The sphere is centred on the origin, so the mean of a cell's corners already points
            // outwards.
            const glm::vec3 outward = (a + b + c + d) * 0.25f;
            const glm::vec2 uv(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings));
            // In the first row a and b meet at the pole, and in the last row c and d do, so each
            // of those rows needs one triangle per segment. The default 12 by 8 sphere has 12 * (2
            // * 8 - 2) = 168 triangles.
            if (r != 0) AddTriangle(*mesh, a, b, c, outward, uv, uv, uv);
            if (r != rings - 1) AddTriangle(*mesh, a, c, d, outward, uv, uv, uv);
        }
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(glm::vec2 size, glm::ivec2 cells) {
    auto mesh = std::make_shared<Mesh>();
    // At least one cell each way, which also keeps the division below from dividing by zero.
    cells = glm::max(cells, glm::ivec2(1));
    const glm::vec2 cell = size / glm::vec2(cells);
    const glm::vec2 origin = -size * 0.5f;
    for (int z = 0; z < cells.y; ++z) {
        for (int x = 0; x < cells.x; ++x) {
            const glm::vec2 p0 = origin + cell * glm::vec2(x, z);
            const glm::vec2 p1 = p0 + cell;
            AddQuad(*mesh, {p0.x, 0, p0.y}, {p1.x, 0, p0.y}, {p1.x, 0, p1.y}, {p0.x, 0, p1.y}, {0, 1, 0});
        }
    }
    // Uvs over the whole plane in metres rather than per cell.
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        // AddQuad starts its uvs at zero in each cell, which would restart the texture there. For
        // a 10 m plane in 4 cells, the corner at x = -2.5 gets u = -2.5 + 5 = 2.5.
        mesh->uvs[i] = glm::vec2(mesh->positions[i].x, mesh->positions[i].z) - origin;
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Extrude(std::span<const ProfilePoint> profile, std::span<const PathPoint> path,
                                           bool closed) {
    auto mesh = std::make_shared<Mesh>();
    if (profile.size() < 2 || path.size() < 2) {
        Log().warn("MeshBuilder::Extrude: needs two profile and two path points (got {} and {})", profile.size(),
                   path.size());
        return Finish(mesh);
    }
    // A frame per path point: right = up x forward, so forward +z with up +y gives right +x.
    struct Frame {
        glm::vec3 origin, right, up;
        float distance;
    };
    std::vector<Frame> frames;
    float distance = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Inner points take their direction from both neighbours, so the cross-section at a bend
        // sits halfway between the two segments; the end points use their single neighbour.
        const glm::vec3 prev = path[i > 0 ? i - 1 : i].position;
        const glm::vec3 next = path[i + 1 < path.size() ? i + 1 : i].position;
        glm::vec3 forward = next - prev;
        forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
        glm::vec3 right = glm::cross(path[i].up, forward);
        right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
        // Recomputed from forward and right, because the path's own up need not be perpendicular
        // to the direction of travel, for example on a slope.
        const glm::vec3 up = glm::normalize(glm::cross(forward, right));
        // Length travelled so far, used as v, so the texture runs on over the joints between path
        // points.
        if (i > 0) distance += glm::length(path[i].position - path[i - 1].position);
        frames.push_back({path[i].position, right, up, distance});
    }
    // Four profile points give three strips when open and four when closed. The two ends of the
    // sweep get no caps.
    const std::size_t edges = closed ? profile.size() : profile.size() - 1;
    float across = 0.0f;
    for (std::size_t j = 0; j < edges; ++j) {
        const ProfilePoint& a = profile[j];
        const ProfilePoint& b = profile[(j + 1) % profile.size()];
        const glm::vec2 dir = b.position - a.position;
        const float edgeLength = glm::length(dir);
        // The edge direction turned a quarter left: an edge running right, (1,0), faces up, (0,1).
        // This is why an open profile must run left to right to be seen from above.
        const glm::vec2 out2(-dir.y, dir.x);  // profiles run clockwise around the solid
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const Frame& f0 = frames[i];
            const Frame& f1 = frames[i + 1];
            auto at = [](const Frame& f, glm::vec2 p) { return f.origin + f.right * p.x + f.up * p.y; };
            const glm::vec3 p00 = at(f0, a.position), p01 = at(f0, b.position);
            const glm::vec3 p10 = at(f1, a.position), p11 = at(f1, b.position);
            // The sum of both frames' axes needs no normalizing, since only its sign against the
            // face normal is used.
            const glm::vec3 outward = (f0.right + f1.right) * out2.x + (f0.up + f1.up) * out2.y;
            const glm::vec2 uv00(across, f0.distance), uv01(across + edgeLength, f0.distance);
            const glm::vec2 uv10(across, f1.distance), uv11(across + edgeLength, f1.distance);
            // One colour for the whole strip, the mean of the edge's two points, so colours change
            // in steps across the profile.
            const glm::vec4 color = (a.color + b.color) * 0.5f;
            AddQuad(*mesh, p00, p01, p11, p10, outward, uv00, uv01, uv11, uv10, color);
        }
        across += edgeLength;
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> MeshBuilder::Merge(std::span<const MeshPart> parts) {
    auto mesh = std::make_shared<Mesh>();
    // Sized once: grown by appending, the merged arrays of a track's tile would pass through
    // doublings and copies that cost several times their final size at the peak.
    std::size_t vertices = 0;
    std::size_t indices = 0;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        vertices += part.mesh->positions.size();
        // Counts whole triangles only: 10 indices count as 9.
        indices += part.mesh->indices.size() / 3 * 3;
    }
    mesh->positions.reserve(vertices);
    mesh->normals.reserve(vertices);
    mesh->colors.reserve(vertices);
    mesh->uvs.reserve(vertices);
    mesh->indices.reserve(indices);
    for (const MeshPart& part : parts) {
        // Must skip the same parts as the counting loop above, or the reserved sizes no longer
        // match what is appended.
        if (part.mesh) mesh->Append(*part.mesh, part.transform);
    }
    return Finish(mesh);
}

}  // namespace stuntway
