// The walkable surface built from plain triangles: which ways it offers, which it refuses, and
// that only the tiles the geometry touches are built.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/nav/NavMesh.h"

namespace stuntway {
namespace {

// Bakes walkable meshes from boxes held in memory, with no engine or scene, and queries them for
// paths, nearest points and moves along the surface. At and Slab place the boxes in a NavGeometry,
// NavMesh::Build turns that into a mesh, and the queries run on the result. A build that fails
// gives a null mesh and puts its reason in the optional report. A path can exist without reaching
// its goal, so the tests check its `complete` flag as well as its presence.
glm::mat4 At(glm::vec3 center, float pitchDegrees = 0.0f) {
    // The rotation is applied first, so a box pitches about its own centre. A positive pitch
    // lowers the +z end; a ramp rising towards +z needs a negative one.
    return glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(pitchDegrees), {1, 0, 0});
}

// A slab whose top is at height `top`, `width` across x, running along z from z0 to z1.
void Slab(NavGeometry& g, float z0, float z1, float top = 0.0f, float width = 10.0f, float x = 0.0f) {
    // AddBox takes half extents. The slab is 1 m thick, so its centre sits 0.5 below `top`.
    g.AddBox(At({x, top - 0.5f, (z0 + z1) / 2.0f}), {width / 2.0f, 0.5f, (z1 - z0) / 2.0f});
}

// `complete` says whether the path gets all the way to `to`. A path is expected in either case.
struct WayCase {
    const char* name;
    std::function<void(NavGeometry&)> build;
    glm::vec3 from;
    glm::vec3 to;
    bool complete;
};

TEST(NavMesh, OffersAWayOnlyWhereACarCanDrive) {
    const WayCase cases[] = {
        {"one floor", [](NavGeometry& g) { Slab(g, 0, 100); }, {0, 0, 5}, {0, 0, 95}, true},
        {"a gap in the road",
         [](NavGeometry& g) {
             Slab(g, 0, 45);
             // Leaves 10 m without floor between z = 45 and z = 55.
             Slab(g, 55, 100);
         },
         {0, 0, 5}, {0, 0, 95}, false},
        {"a low step up",
         [](NavGeometry& g) {
             Slab(g, 0, 50);
             Slab(g, 50, 100, 0.2f);
         },
         {0, 0, 5}, {0, 0.2f, 95}, true},
        {"a kerb too high to climb",
         [](NavGeometry& g) {
             Slab(g, 0, 50);
             Slab(g, 50, 100, 1.0f);
         },
         {0, 0, 5}, {0, 1.0f, 95}, false},
        {"a wall across the whole road",
         [](NavGeometry& g) {
             Slab(g, 0, 100);
             // The wall reaches from x = -6 to 6 on a road from -5 to 5, so the overhang closes
             // both sides.
             g.AddBox(At({0, 1, 50}), {6, 1, 0.3f});
         },
         {0, 0, 5}, {0, 0, 95}, false},
        {"a wall with a way round it",
         [](NavGeometry& g) {
             Slab(g, 0, 100, 0.0f, 20.0f);
             // Covers x = -10 to 4 of a road from -10 to 10, leaving 6 m open on the +x side.
             g.AddBox(At({-3, 1, 50}), {7, 1, 0.3f});
         },
         {0, 0, 5}, {0, 0, 95}, true},
        {"a destination off the edge", [](NavGeometry& g) { Slab(g, 0, 100); }, {0, 0, 5}, {30, 0, 50}, false},
    };
    for (const WayCase& c : cases) {
        NavGeometry geometry;
        c.build(geometry);
        auto mesh = NavMesh::Build(geometry, {});
        ASSERT_TRUE(mesh) << c.name;
        const auto path = mesh->FindPath(c.from, c.to);
        // Blocked routes must also return a path, one that ends short of the goal, so a null here
        // is a failure for every case.
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(path->complete, c.complete) << c.name;
        ASSERT_FALSE(path->corners.empty()) << c.name;
        EXPECT_LT(glm::distance(path->corners.front(), c.from), 0.5f) << c.name;
    }
}

TEST(NavMesh, AWayRoundAWallGoesRoundIt) {
    NavGeometry geometry;
    Slab(geometry, 0, 100, 0.0f, 20.0f);
    geometry.AddBox(At({-3, 1, 50}), {7, 1, 0.3f});
    auto mesh = NavMesh::Build(geometry, {});
    ASSERT_TRUE(mesh);
    const auto path = mesh->FindPath({0, 0, 5}, {0, 0, 95});
    ASSERT_TRUE(path && path->complete);
    // The straight line is 90 m. Bending out to x = 5 at the wall gives 2 * sqrt(5² + 45²), about
    // 90.55 m, so 90.3 tells a detour from a way through the wall.
    EXPECT_GT(path->Length(), 90.3f);
    // The way passes the wall's open end, keeping the agent's radius from it.
    bool passesOpenEnd = false;
    for (glm::vec3 corner : path->corners) passesOpenEnd = passesOpenEnd || corner.x >= 4.0f + 1.0f;
    EXPECT_TRUE(passesOpenEnd);
}

TEST(NavMesh, KeepsTheAgentsRadiusFromTheEdges) {
    NavGeometry geometry;
    Slab(geometry, 0, 100);
    NavBuildSettings settings;
    settings.agentRadius = 1.5f;
    auto mesh = NavMesh::Build(geometry, settings);
    ASSERT_TRUE(mesh);
    const auto near = mesh->Nearest({4.9f, 0.0f, 50.0f});
    ASSERT_TRUE(near);
    // The query point is 0.1 m from the edge at x = 5, inside the strip the radius removes. The
    // result must fall back to about x = 3.5, with one cell allowed for rounding to the grid.
    EXPECT_LE(near->position.x, 5.0f - 1.5f + settings.cellSize);
}

TEST(NavMesh, BuildsOnlyTheTilesTheGeometryTouches) {
    // An L of two roads 200 m long: their bounds span about 11 by 11 tiles.
    NavGeometry geometry;
    Slab(geometry, 0, 200);
    geometry.AddBox(At({100, -0.5f, 200}), {100, 0.5f, 5});
    NavBuildReport report;
    auto mesh = NavMesh::Build(geometry, {}, &report);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(report.tilesBuilt, mesh->TileCount());
    EXPECT_GT(report.polygons, report.tilesBuilt);
    EXPECT_TRUE(report.problem.empty());
    const float tile = NavBuildSettings{}.tileCells * NavBuildSettings{}.cellSize;
    const int grid = static_cast<int>(std::ceil(205.0f / tile) * std::ceil(205.0f / tile));
    // On an 11 by 11 grid the limit is 121 / 3 = 40 tiles. Two arms one tile thick touch about 21,
    // and the slack covers arms that straddle a tile border.
    EXPECT_LT(mesh->TileCount(), grid / 3);
    EXPECT_GT(mesh->TileCount(), 0);
    // Runs along both arms, so neighbouring tiles must also be joined to each other.
    const auto path = mesh->FindPath({0, 0, 5}, {195, 0, 200});
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->complete);
}

TEST(NavMesh, RefusesWhatItCannotBuild) {
    NavGeometry floor;
    Slab(floor, 0, 50);
    NavGeometry wall;
    // Its top is level but only 0.4 m wide, which leaves nothing once the agent's radius is taken
    // off both sides.
    wall.AddBox(At({0, 5, 0}), {0.2f, 5, 10});
    NavBuildSettings flatCells;
    flatCells.cellHeight = 0.0f;
    NavBuildSettings tinyTiles;
    tinyTiles.tileCells = 2;
    const struct {
        const char* name;
        const NavGeometry* geometry;
        NavBuildSettings settings;
        std::string problem;
    } cases[] = {
        {"no geometry", nullptr, {}, "no geometry"},
        {"nothing to stand on", &wall, {}, "no walkable floor"},
        {"cells without height", &floor, flatCells, "unusable surface settings"},
        {"tiles too small", &floor, tinyTiles, "unusable surface settings"},
    };
    const NavGeometry empty;
    for (const auto& c : cases) {
        NavBuildReport report;
        // A null geometry pointer in the table stands for the empty one. The report is new for
        // each case, so no message carries over.
        auto mesh = NavMesh::Build(c.geometry ? *c.geometry : empty, c.settings, &report);
        EXPECT_FALSE(mesh) << c.name;
        EXPECT_NE(report.problem.find(c.problem), std::string::npos) << c.name << ": " << report.problem;
    }
}

TEST(NavMesh, MovingAlongASlopeFollowsItsHeight) {
    NavGeometry geometry;
    // 40 m rising 8 m: about 11 degrees, inside the walkable slope.
    const float angle = glm::degrees(std::atan2(8.0f, 40.0f));
    // The half length is half the slope's length: sqrt(40² + 8²) / 2 is about 20.4. With the
    // centre 0.5 below height 4, the top passes close to y = 4 at z = 20, and so follows y = z /
    // 5.
    geometry.AddBox(At({0, 4.0f - 0.5f, 20}, -angle), {5, 0.5f, 20.4f});
    auto mesh = NavMesh::Build(geometry, {});
    ASSERT_TRUE(mesh);
    auto start = mesh->Nearest({0, 1.0f, 5});
    ASSERT_TRUE(start);
    // The target is at the slope's own height for z = 25, which is 25 * 8 / 40 = 5.
    const NavLocation moved = mesh->MoveAlongSurface(*start, {0, 5.0f, 25});
    EXPECT_NEAR(moved.position.z, 25.0f, 0.05f);
    EXPECT_NEAR(moved.position.y, 25.0f * 8.0f / 40.0f, 0.3f);
}

TEST(NavMesh, MovingStopsAtTheEdge) {
    NavGeometry geometry;
    Slab(geometry, 0, 50);
    auto mesh = NavMesh::Build(geometry, {});
    ASSERT_TRUE(mesh);
    auto start = mesh->Nearest({0, 0, 40});
    ASSERT_TRUE(start);
    const NavLocation moved = mesh->MoveAlongSurface(*start, {0, 0, 70});
    // The target lies 20 m past the end of the floor. The move must stop the agent's radius short
    // of z = 50, with 0.35 m of slack.
    EXPECT_LE(moved.position.z, 50.0f - NavBuildSettings{}.agentRadius + 0.35f);
    // Nearest searches only a limited distance: 30 m beyond the floor it finds nothing.
    EXPECT_FALSE(mesh->Nearest({0, 0, 80}));
}

}  // namespace
}  // namespace stuntway
