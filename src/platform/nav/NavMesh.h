#pragma once
// A walkable surface built from triangles (Recast, tile by tile, only the tiles the geometry
// touches) and the queries on it (Detour): nearest point, paths, moving along the surface.
// Owns its Detour objects; not copyable.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace stuntway {

/// A point on the surface and the polygon it lies in (0: none).
struct NavLocation {
    std::uint32_t polygon = 0;
    glm::vec3 position{0.0f};
};

/// The corners of the shortest way over the surface, first the start, last the end reached.
struct NavPath {
    std::vector<glm::vec3> corners;
    /// True when the way ends at the asked-for destination; false when it ends at the point of
    /// the surface nearest to it that can be reached.
    bool complete = false;
    float Length() const;
};

struct NavBuildReport {
    int tilesBuilt = 0;
    int polygons = 0;
    /// Wall time of the whole build, gathering the scene's geometry included (a surface's build
    /// fills it; NavMesh::Build alone leaves it 0).
    double milliseconds = 0.0;
    std::string problem;  ///< empty on success
};

class NavMesh {
public:
    /// Builds the surface of `geometry`; nothing (and `report.problem` says why) when the settings
    /// are unusable, the geometry is empty or Recast fails.
    [[nodiscard]] static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry,
                                                        const NavBuildSettings& settings,
                                                        NavBuildReport* report = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The surface point nearest to `point` within `halfExtents` of it (the default reaches a
    /// little sideways and further up and down).
    std::optional<NavLocation> Nearest(glm::vec3 point, glm::vec3 halfExtents = {2.0f, 4.0f, 2.0f}) const;
    /// The way from `from` to `to`; nothing when either has no surface near it.
    std::optional<NavPath> FindPath(glm::vec3 from, glm::vec3 to) const;
    /// Slides from `from` towards `target` without leaving the surface; the result's height is
    /// the surface's height there.
    NavLocation MoveAlongSurface(const NavLocation& from, glm::vec3 target) const;

    int TileCount() const { return tiles_; }
    int PolygonCount() const { return polygons_; }
    const NavBuildSettings& Settings() const { return settings_; }

private:
    NavMesh() = default;

    NavBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int tiles_ = 0;
    int polygons_ = 0;
};

}  // namespace stuntway
