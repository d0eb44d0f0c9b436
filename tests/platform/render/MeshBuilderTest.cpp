// Procedural meshes: counts, unit normals facing outwards, bounds, extrusion and merging.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"
#include "platform/render/MeshBuilder.h"

namespace stuntway {
namespace {

// Checks procedural meshes by rules that hold for flat-shaded solids and by exact counts and
// bounds. A table of cases runs through one parameterised test, which builds the mesh and examines
// its triangles one by one. Separate tests cover planes, extrusion along a path and merging with
// transforms. The last group works on Mesh itself: Changed must be called after editing its
// arrays, and it cleans up indices and raises the version.
struct BuilderCase {
    const char* name;
    // A function and not a finished mesh, so the builder runs inside the test and not while the
    // table is set up.
    std::function<std::shared_ptr<Mesh>()> build;
    std::size_t triangles;
    glm::vec3 min;
    glm::vec3 max;
};

class MeshBuilderTableTest : public ::testing::TestWithParam<BuilderCase> {};

// Cases must be convex and flat shaded, or the outward and equal-normal checks don't apply. A mesh
// without triangles skips both loops, leaving its counts and bounds as the test.
TEST_P(MeshBuilderTableTest, CountsNormalsAndBounds) {
    const BuilderCase& c = GetParam();
    const auto mesh = c.build();
    EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    // Fatal on mismatch, because the loop below indexes the normals by vertex.
    ASSERT_EQ(mesh->normals.size(), mesh->VertexCount());
    // An upper limit: fully split triangles use one vertex per index, and corners shared within a
    // flat face bring the number down.
    EXPECT_LE(mesh->VertexCount(), mesh->indices.size()) << "flat faces share their corners";
    // The mean of the vertices lies strictly inside a convex solid (the bounds' centre may not).
    glm::vec3 center(0.0f);
    for (const glm::vec3& p : mesh->positions) center += p / static_cast<float>(mesh->VertexCount());
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const std::uint32_t a = mesh->indices[t * 3], b = mesh->indices[t * 3 + 1], c3 = mesh->indices[t * 3 + 2];
        const glm::vec3 n = mesh->normals[a];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name << " triangle " << t;
        // Flat shading: all three corners carry the face's normal.
        EXPECT_EQ(mesh->normals[b], n) << c.name << " triangle " << t;
        EXPECT_EQ(mesh->normals[c3], n) << c.name << " triangle " << t;
        // Convex solids: the face normal points away from the centre.
        const glm::vec3 centroid = (mesh->positions[a] + mesh->positions[b] + mesh->positions[c3]) / 3.0f;
        EXPECT_GT(glm::dot(n, centroid - center), 0.0f) << c.name << " triangle " << t << " faces inwards";
        // The winding agrees with the normal, which the renderer relies on for culling.
        const glm::vec3 cross = glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c3] - mesh->positions[a]);
        EXPECT_GT(glm::dot(cross, n), 0.0f) << c.name << " triangle " << t << " winding";
        // Beyond pointing to the same side, the stored normal must match the direction computed
        // from the corners.
        EXPECT_NEAR(glm::dot(glm::normalize(cross), n), 1.0f, 1e-4f) << c.name << " triangle " << t << " normal";
    }
    const Bounds& bounds = mesh->GetBounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bounds.min[i], c.min[i], 1e-4f) << c.name;
        EXPECT_NEAR(bounds.max[i], c.max[i], 1e-4f) << c.name;
    }
}

// Half the width of a six-sided cylinder of radius 1 that has corners on the z axis: its outermost
// x lies at cos 30 degrees, while z reaches the full 1.
const float kCos30 = 0.8660254f;

// Triangle counts follow from the shape. The six-sided cylinder has 6 x 2 on its side and 4 on
// each cap, 20 in all; the four-sided cone has 4 plus 2 for its base. The sphere of 8 segments and
// 4 rings has 8 at each pole and 2 x 8 x 2 between, 48 in all.
INSTANTIATE_TEST_SUITE_P(
    Builders, MeshBuilderTableTest,
    ::testing::Values(
        BuilderCase{"box", [] { return MeshBuilder::Box({2, 4, 6}); }, 12, {-1, -2, -3}, {1, 2, 3}},
        BuilderCase{"frustum", [] { return MeshBuilder::Cone(2.0f, 1.0f, 1.0f, 4); }, 12, {-2, 0, -2}, {2, 1, 2}},
        BuilderCase{"wedge", [] { return MeshBuilder::Wedge({2, 1, 4}); }, 8, {-1, 0, -2}, {1, 1, 2}},
        BuilderCase{"cylinder", [] { return MeshBuilder::Cylinder(1.0f, 2.0f, 6); }, 20, {-kCos30, 0, -1}, {kCos30, 2, 1}},
        BuilderCase{"cone", [] { return MeshBuilder::Cone(1.0f, 0.0f, 2.0f, 4); }, 6, {-1, 0, -1}, {1, 2, 1}},
        BuilderCase{"sphere", [] { return MeshBuilder::Sphere(2.0f, 8, 4); }, 48, {-2, -2, -2}, {2, 2, 2}},
        // A cabin from the side: (z, y, half width), narrowing towards the roof.
        BuilderCase{"side_profile",
                    [] {
                        // Four outline edges give two triangles each and the two side caps two
                        // each, 12 in all. The widest half width, 1, sets the x bounds.
                        const std::array<glm::vec3, 4> outline{{{-2, 0, 1}, {2, 0, 1}, {1, 1, 0.5f}, {-1, 1, 0.5f}}};
                        return MeshBuilder::SideProfile(outline);
                    },
                    12, {-1, 0, -2}, {1, 1, 2}},
        BuilderCase{"side_profile_of_too_few_points", [] {
                        // Two points enclose no area, so the result is an empty mesh with zero
                        // bounds, not null.
                        const std::array<glm::vec3, 2> outline{{{-2, 0, 1}, {2, 0, 1}}};
                        return MeshBuilder::SideProfile(outline);
                    }, 0, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, PlaneFacesUpWithUvsInMetres) {
    // A grid of 5 x 2 cells with two triangles per cell.
    const auto plane = MeshBuilder::Plane({10.0f, 4.0f}, {5, 2});
    EXPECT_EQ(plane->TriangleCount(), 20u);
    for (const glm::vec3& n : plane->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    float maxU = 0.0f, maxV = 0.0f;
    for (const glm::vec2& uv : plane->uvs) {
        maxU = std::max(maxU, uv.x);
        maxV = std::max(maxV, uv.y);
    }
    // The uv range equals the size in metres, not 0 to 1, so a repeating texture keeps its scale
    // on planes of different sizes.
    EXPECT_FLOAT_EQ(maxU, 10.0f);
    EXPECT_FLOAT_EQ(maxV, 4.0f);
}

TEST(MeshBuilderTest, ExtrusionFollowsPathWithRightToPlusX) {
    // A flat road strip, 2 m wide, along +z: the profile's +x side must land on world +x.
    const std::array<ProfilePoint, 3> profile{{{{-1.0f, 0.0f}}, {{0.0f, 0.0f}}, {{1.0f, 0.2f}}}};
    // Four points make three segments. The up vectors are left to their default here; the banking
    // test below sets them.
    const std::array<PathPoint, 4> path{{{{0, 0, 0}}, {{0, 0, 5}}, {{0, 0, 10}}, {{0, 0, 15}}}};
    const auto road = MeshBuilder::Extrude(profile, path);
    EXPECT_EQ(road->TriangleCount(), 2u * 2u * 3u);  // edges x segments x 2
    EXPECT_NEAR(road->GetBounds().max.x, 1.0f, 1e-5f);
    EXPECT_NEAR(road->GetBounds().max.y, 0.2f, 1e-5f);
    EXPECT_NEAR(road->GetBounds().max.z, 15.0f, 1e-5f);
    for (std::size_t i = 0; i < road->VertexCount(); ++i) {
        // Just the profile's right end is raised, to 0.2, so the height picks out its vertices,
        // and these must lie near x = 1. A mirrored extrusion would put them at -1.
        if (road->positions[i].y > 0.1f) {
            EXPECT_GT(road->positions[i].x, 0.9f);
        }
        // The sloped edge rises 0.2 over 1, which gives a normal with y of about 0.98, so 0.9
        // passes both edges.
        EXPECT_GT(road->normals[i].y, 0.9f) << "a profile traced left to right faces up";
    }
    // Uvs run in metres: across the profile and along the path.
    float maxV = 0.0f;
    for (const glm::vec2& uv : road->uvs) maxV = std::max(maxV, uv.y);
    EXPECT_FLOAT_EQ(maxV, 15.0f);
}

TEST(MeshBuilderTest, ExtrusionKeepsBankingFromPathUp) {
    const std::array<ProfilePoint, 2> profile{{{{-1.0f, 0.0f}}, {{1.0f, 0.0f}}}};
    // The up vector leans towards +x, about (0.447, 0.894, 0). The road surface must tilt with it
    // instead of staying level.
    const glm::vec3 banked = glm::normalize(glm::vec3(0.5f, 1.0f, 0.0f));
    const std::array<PathPoint, 2> path{{{{0, 0, 0}, banked}, {{0, 0, 10}, banked}}};
    const auto road = MeshBuilder::Extrude(profile, path);
    for (const glm::vec3& n : road->normals) EXPECT_NEAR(glm::dot(n, banked), 1.0f, 1e-4f);
}

TEST(MeshBuilderTest, ExtrusionWithTooFewPointsIsEmptyAndLogged) {
    LogCapture log;
    // A single profile point has no edge to sweep, so an empty mesh comes back and the log names
    // the call.
    const std::array<ProfilePoint, 1> profile{{{{0.0f, 0.0f}}}};
    const std::array<PathPoint, 2> path{{{{0, 0, 0}}, {{0, 0, 1}}}};
    EXPECT_EQ(MeshBuilder::Extrude(profile, path)->TriangleCount(), 0u);
    EXPECT_TRUE(log.Contains("Extrude"));
}

TEST(MeshBuilderTest, MergeAppliesTransformsAndKeepsMirroredFacesOutward) {
    auto box = MeshBuilder::Box({1, 1, 1});
    // The first part covers x 9.5 to 10.5. The second is mirrored in place, -0.5 to 0.5, so the
    // merged bounds run from -0.5 to 10.5.
    const std::array<MeshPart, 2> parts{{{box, glm::translate(glm::mat4(1.0f), {10, 0, 0})},
                                         {box, glm::scale(glm::mat4(1.0f), {-1, 1, 1})}}};
    const auto merged = MeshBuilder::Merge(parts);
    EXPECT_EQ(merged->TriangleCount(), 24u);
    EXPECT_NEAR(merged->GetBounds().min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(merged->GetBounds().max.x, 10.5f, 1e-5f);
    // Parts are appended in the order given, so the second box takes triangles 12 to 23.
    for (std::size_t t = 12; t < 24; ++t) {  // the mirrored copy
        const auto i = [&](int k) { return merged->indices[t * 3 + static_cast<std::size_t>(k)]; };
        const glm::vec3 cross = glm::cross(merged->positions[i(1)] - merged->positions[i(0)],
                                           merged->positions[i(2)] - merged->positions[i(0)]);
        // A mirroring transform reverses the winding. Unless Merge swaps it back, the faces would
        // disagree with their normals and be culled from outside.
        EXPECT_GT(glm::dot(cross, merged->normals[i(0)]), 0.0f) << "triangle " << t;
    }
}

TEST(MeshTest, ValidateDropsTrianglesWithIndicesOutOfRange) {
    LogCapture log;
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 is beyond the three vertices, so the second triangle must go as a whole; removing
    // the one index would shift later triples.
    mesh.indices = {0, 1, 2, 0, 2, 7};
    mesh.Changed();
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // Changed also brings the colours up to one per vertex, although none were set.
    EXPECT_EQ(mesh.colors.size(), 3u);
    EXPECT_TRUE(log.Contains("indices beyond"));
}

TEST(MeshTest, MakeFlatGivesEachTriangleItsFaceNormal) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // The order of the corners decides the normal: 0, 2, 1 gives z cross x, which is +y, and 0, 1,
    // 3 gives x cross y, which is +z.
    mesh.indices = {0, 2, 1, 0, 1, 3};
    mesh.MakeFlat();
    // Corners 0 and 1 belong to both triangles but need two normals, so four vertices become 2 x 3
    // = 6.
    EXPECT_EQ(mesh.VertexCount(), 6u);
    EXPECT_EQ(mesh.normals[0], glm::vec3(0, 1, 0));
    // Vertex 3 is the first corner of the second triangle after the split.
    EXPECT_EQ(mesh.normals[3], glm::vec3(0, 0, 1));
}

TEST(MeshTest, CopiesAreNewMeshesForTheGpu) {
    const auto box = MeshBuilder::Box({1, 1, 1});
    const Mesh copy(*box);
    // Equal contents don't make it the same mesh: the copy gets an id of its own.
    EXPECT_NE(copy.Id(), box->Id());
    const std::uint64_t before = box->Version();
    // The version must rise on Changed even when no data differs.
    box->Changed();
    EXPECT_GT(box->Version(), before);
}

}  // namespace
}  // namespace stuntway
