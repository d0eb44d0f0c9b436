// Spline curves and paths: end points, arc-length spacing, closed loops, directions, and the
// path component following its control points.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/PathCurve.h"
#include "platform/anim/SplinePath.h"

namespace stuntway {
namespace {

using Points = std::vector<glm::vec3>;

// Checks the geometry of path curves first and then the component that exposes them in a scene.
// PathCurve is built from points, a closed flag and a shape, and is asked for positions and
// directions by a percentage that measures distance travelled. The open-curve suite runs its tests
// over a table of point sets, while closed and degenerate curves have tests of their own.
// SplinePath takes its points from child objects or from a list, and answers in world space as the
// objects move.
const Points kUneven{{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 2}, {10, 0, 3}, {12, 4, 3}};

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct CurveCase {
    const char* name;
    Points points;
    PathShape shape;
};

class OpenCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(OpenCurve, EndsAreTheFirstAndLastPointsExactly) {
    const PathCurve curve(GetParam().points, false, GetParam().shape);
    // The ends are compared exactly, since riders are expected to stop on the last point itself.
    // Percentages outside 0 to 1 are held at the nearer end on an open curve.
    EXPECT_EQ(curve.Position(0.0f), GetParam().points.front());
    EXPECT_EQ(curve.Position(1.0f), GetParam().points.back());
    EXPECT_EQ(curve.Position(-0.5f), GetParam().points.front());
    EXPECT_EQ(curve.Position(3.0f), GetParam().points.back());
}

// Percentage must follow arc length, not control points. In kUneven the first two points are 1
// unit apart and the third and fourth about 8.6, so giving each segment an equal share would make
// a rider's speed jump at the points.
TEST_P(OpenCurve, EqualPercentageStepsCoverEqualDistances) {
    const PathCurve curve(GetParam().points, false, GetParam().shape);
    constexpr int kSteps = 40;
    constexpr int kFine = 25;
    // Each of the 40 steps should cover this distance to within 1%. It is summed over 25 short
    // chords, because one chord across a bend would come out shorter than the curve.
    const float expected = curve.Length() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        // The distance along the curve, measured with fine chords.
        float along = 0.0f;
        for (int k = 0; k < kFine; ++k) {
            const float a = (static_cast<float>(i) + static_cast<float>(k) / kFine) / kSteps;
            const float b = (static_cast<float>(i) + static_cast<float>(k + 1) / kFine) / kSteps;
            along += glm::distance(curve.Position(a), curve.Position(b));
        }
        EXPECT_NEAR(along, expected, 0.01f * expected) << "step " << i;
    }
}

TEST_P(OpenCurve, PassesThroughEveryControlPoint) {
    const PathCurve curve(GetParam().points, false, GetParam().shape);
    for (const glm::vec3& point : GetParam().points) {
        float nearest = 1e9f;
        // The samples lie a 4000th of the length apart, which is under 0.01 units for the curves
        // in the table, so a curve that passes through the point has a sample near enough.
        for (int i = 0; i <= 4000; ++i) {
            nearest =
                std::min(nearest, glm::distance(curve.Position(static_cast<float>(i) / 4000.0f), point));
        }
        EXPECT_LT(nearest, 0.01f);
    }
}

TEST_P(OpenCurve, DirectionIsTheUnitTangentOfTravel) {
    const PathCurve curve(GetParam().points, false, GetParam().shape);
    constexpr float kH = 1e-3f;
    // The expected direction comes from two positions 0.001 either side of p. On the straight-line
    // shape of kUneven the corners lie at about 0.06, 0.19 and 0.72, so the chosen values stay
    // clear of them; a sample across a corner would mix two directions.
    for (float p : {0.1f, 0.33f, 0.5f, 0.77f, 0.9f}) {
        const glm::vec3 ahead = glm::normalize(curve.Position(p + kH) - curve.Position(p - kH));
        const glm::vec3 direction = curve.Direction(p);
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f);
        EXPECT_GT(glm::dot(direction, ahead), 0.99f) << "at " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OpenCurve,
    ::testing::Values(CurveCase{"Uneven", kUneven, PathShape::CatmullRom},
                      CurveCase{"UnevenLinear", kUneven, PathShape::Linear},
                      CurveCase{"TwoPoints", {{0, 1, 0}, {0, 1, 9}}, PathShape::CatmullRom},
                      CurveCase{"Climb",
                                {{0, 0, 0}, {0, 5, 5}, {0, 5, 15}, {0, 0, 20}, {0, -3, 21}},
                                PathShape::CatmullRom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosedCurve, WrapsRoundToTheStart) {
    const Points square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const PathCurve closed(square, true);
    const PathCurve open(square, false);
    // Closing the square adds the side from the last point back to the first, which is about 10
    // units long.
    EXPECT_GT(closed.Length(), open.Length() + 9.0f);
    EXPECT_EQ(closed.Position(0.0f), square[0]);
    EXPECT_LT(glm::distance(closed.Position(1.0f), square[0]), 1e-4f);
    EXPECT_LT(glm::distance(closed.Position(0.999f), square[0]), 0.1f);
    for (float p : {0.1f, 0.25f, 0.6f}) {
        // On a closed curve the percentage repeats with period 1 in both directions, so 0.1, 1.1
        // and -0.9 name the same place.
        EXPECT_LT(glm::distance(closed.Position(p + 1.0f), closed.Position(p)), 1e-3f);
        EXPECT_LT(glm::distance(closed.Position(p - 1.0f), closed.Position(p)), 1e-3f);
    }
    // Half-way round a square loop is the opposite corner.
    EXPECT_LT(glm::distance(closed.Position(0.5f), square[2]), 1e-2f);
}

// Curves with no length still have to give usable values: an empty curve answers with the origin,
// a single point with that point, and a curve without a direction with +z. For two equal points
// the length is 0, and dividing by it would yield NaN.
TEST(DegenerateCurve, HasSafeAnswers) {
    EXPECT_EQ(PathCurve().Position(0.5f), glm::vec3(0.0f));
    EXPECT_EQ(PathCurve().Direction(0.5f), glm::vec3(0, 0, 1));
    const PathCurve single({{1, 2, 3}}, false);
    EXPECT_EQ(single.Position(0.7f), glm::vec3(1, 2, 3));
    const PathCurve same({{1, 1, 1}, {1, 1, 1}}, false);
    EXPECT_EQ(same.Position(0.5f), glm::vec3(1, 1, 1));
    EXPECT_EQ(same.Direction(0.5f), glm::vec3(0, 0, 1));
}

class SplinePathTest : public testing::AnimFixture {};

TEST_F(SplinePathTest, ChildrenAreTheControlPointsAndMayMove) {
    SceneObject& root = Make("Path");
    root.SetPosition({100, 0, 0});
    auto& path = root.AddComponent<SplinePath>();
    for (const glm::vec3& p : kUneven) Make("Point", &root).SetLocalPosition(p);
    // The children were placed in local space under a root at x = 100, so the answers are in world
    // space: the last point (12, 4, 3) is found at (112, 4, 3).
    EXPECT_EQ(path.PositionAt(0.0f), glm::vec3(100, 0, 0));
    EXPECT_EQ(path.PositionAt(1.0f), glm::vec3(112, 4, 3));

    // Child 4 is the last of the five points. The path has already been evaluated, so this fails
    // if it keeps the old curve after a child has moved.
    root.Child(4)->SetPosition({0, 50, 0});
    EXPECT_EQ(path.PositionAt(1.0f), glm::vec3(0, 50, 0));
}

TEST_F(SplinePathTest, APointListIsInThePathObjectsSpace) {
    SceneObject& root = Make("Path");
    auto& path = root.AddComponent<SplinePath>();
    // The list is filled before the object is moved and turned, so the transform has to be applied
    // when the path is asked and not when the points are set.
    path.points = {{0, 0, 0}, {0, 0, 10}};
    root.SetPosition({5, 1, 0});
    root.SetLocalEuler({0, 90, 0});
    // A quarter turn about y takes (0, 0, 10) to (10, 0, 0), and adding the object's position (5,
    // 1, 0) gives (15, 1, 0). Moving and turning leave the length at 10.
    EXPECT_LT(glm::distance(path.PositionAt(1.0f), glm::vec3(15, 1, 0)), 1e-4f);
    EXPECT_GT(glm::dot(path.DirectionAt(0.5f), glm::vec3(1, 0, 0)), 0.999f);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
}

}  // namespace
}  // namespace stuntway
