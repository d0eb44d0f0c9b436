// Choosing a camera's place: the first candidate that stands clear of the track and of the
// car's way and sees its target past the track.
#include <gtest/gtest.h>

#include "track/ScriptedSectionShapes.h"

namespace stuntway::game {
namespace {

constexpr glm::vec3 kTarget{0.0f, 0.0f, 0.0f};
// A wall 1 m thick standing across the line from x = 20 to the target, 10 m tall.
const Box kWall{{10.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {0.5f, 10.0f, 10.0f}};

struct ViewCase {
    const char* what;
    std::vector<glm::vec3> candidates;
    std::vector<glm::vec3> carWay;
    int chosen;  ///< index into the candidates, -1 for none
};

class ClearViewpointTable : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ClearViewpointTable, TakesTheFirstPlaceClearOfTheTrackAndTheCarThatSeesTheTarget) {
    const ViewCase& c = GetParam();
    const std::vector<Box> solids{kWall};
    const ViewObstacles obstacles{.solids = &solids, .carWay = c.carWay};
    const auto eye = ClearViewpoint(c.candidates, kTarget, obstacles);
    if (c.chosen < 0) {
        EXPECT_FALSE(eye) << c.what;
    } else {
        ASSERT_TRUE(eye) << c.what;
        EXPECT_EQ(*eye, c.candidates[static_cast<std::size_t>(c.chosen)]) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedSectionShapes, ClearViewpointTable,
    ::testing::Values(
        ViewCase{"nothing in the way", {{-20, 5, 0}}, {}, 0},
        ViewCase{"behind the wall, then over it", {{20, 5, 0}, {20, 30, 0}}, {}, 1},
        ViewCase{"inside the wall, then beside it", {{10, 2, 0}, {0, 5, -20}}, {}, 1},
        ViewCase{"too close to the wall's face", {{12, 5, 0}, {-20, 5, 0}}, {}, 1},
        ViewCase{"where the car passes, then away from it", {{-20, 5, 0}, {-20, 5, 20}}, {{-18, 4, 0}}, 1},
        ViewCase{"nowhere clear", {{20, 5, 0}, {10, 0, 0}}, {}, -1}));

TEST(ScriptedSectionShapes, DistanceToABoxIsZeroInsideAndMeasuredToItsNearestFace) {
    const Box turned{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {1, 1, 4}};
    EXPECT_EQ(DistanceToBox({0, 0, 0}, turned), 0.0f);
    EXPECT_NEAR(DistanceToBox({6, 0, 0}, turned), 2.0f, 1e-4f);
    EXPECT_NEAR(DistanceToBox({0, 0, 3}, turned), 2.0f, 1e-4f);
    EXPECT_NEAR(DistanceToBox({0, 4, 4}, turned), std::sqrt(18.0f), 1e-4f);
}

}  // namespace
}  // namespace stuntway::game
