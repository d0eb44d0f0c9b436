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

namespace stuntway::game {
namespace {

constexpr glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};
// A car 4.4 m long, 1.2 m tall and 2 m wide; the camera looks along +z.
constexpr glm::vec3 kCarHalf{1.0f, 0.6f, 2.2f};

struct ShareCase {
    const char* what;
    glm::vec3 car;
    glm::quat carTurn;
    float aspect;
    float expected;
};

class PictureShareTable : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PictureShareTable, TheLargerSideOfWhatTheCarCoversInShareOfThePicturesHeight) {
    const ShareCase& c = GetParam();
    const float share = PictureShare(c.car, c.carTurn, kCarHalf, glm::vec3(0.0f), kNoTurn, 90.0f, c.aspect);
    EXPECT_NEAR(share, c.expected, 0.01f) << c.what;
}

const glm::quat kSideOn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

INSTANTIATE_TEST_SUITE_P(
    ScriptedSectionShapes, PictureShareTable,
    ::testing::Values(
        // At 90 degrees the picture's half-height at depth d is d.
        ShareCase{"nose-on at 10 m: its 2 m width", {0, 0, 12.2f}, kNoTurn, 16.0f / 9.0f, 0.1f},
        ShareCase{"side-on at 10 m: its 4.4 m length", {0, 0, 11.0f}, kSideOn, 16.0f / 9.0f, 0.22f},
        ShareCase{"behind the camera: not in the picture", {0, 0, -10.0f}, kNoTurn, 16.0f / 9.0f, 0.0f},
        ShareCase{"off to the side of a 4:3 picture", {15.0f, 0, 10.0f}, kNoTurn, 4.0f / 3.0f, 0.0f},
        ShareCase{"the same place inside a 19.5:9 picture, seen from its corner", {15.0f, 0, 10.0f}, kNoTurn, 19.5f / 9.0f, 0.45f}));

// The three rides leave the road in their own ways, on a deck under the car that turns with it.
struct DeckCase {
    const char* what;
    CoasterRide ride;
    glm::vec3 upHalfWay;
    float width;
};

class RideDeckTable : public ::testing::TestWithParam<DeckCase> {};

TEST_P(RideDeckTable, TheDeckLiesUnderTheCarAndTurnsWithIt) {
    const DeckCase& c = GetParam();
    const RoadFrame start{{0, 30, 0}, {0, 0, 1}, {1, 0, 0}};
    const RidePath path = CoasterPath(start, 70.0f, 14.0f, c.ride);
    const RideTrack track = RideTrackAlong(path, RideDeckWidth(c.ride));
    ASSERT_FALSE(track.deck.empty()) << c.what;
    EXPECT_EQ(track.kerbs.size(), 2 * track.deck.size()) << c.what;
    EXPECT_FLOAT_EQ(RideDeckWidth(c.ride), c.width) << c.what;
    // Every point of the figure has deck just under the wheels, none cuts through the car.
    std::size_t furthest = 0;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        if (path.ups[i].y < path.ups[furthest].y) furthest = i;
        if (path.ups[i].y > 0.999f && std::abs(path.points[i].y - path.points.front().y) < 0.05f) continue;
        float under = 1e9f;
        for (const Box& deck : track.deck) {
            EXPECT_GT(DistanceToBox(path.points[i], deck), 0.2f) << c.what << " point " << i;
            under = std::min(under, DistanceToBox(path.points[i] - path.ups[i] * kRideHeight, deck));
        }
        EXPECT_LT(under, 0.1f) << c.what << " point " << i;
    }
    EXPECT_LT(glm::distance(path.ups[furthest], c.upHalfWay), 0.05f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ScriptedSectionShapes, RideDeckTable,
                         ::testing::Values(DeckCase{"a loop turns over forwards", CoasterRide::Loop, {0, -1, 0}, 4.6f},
                                           DeckCase{"a corkscrew rolls round the way ahead", CoasterRide::Corkscrew,
                                                    {0, -1, 0}, 4.6f},
                                           DeckCase{"a wall ride stands on a wall", CoasterRide::WallRide, {-1, 0, 0},
                                                    9.0f}));

TEST(ScriptedSectionShapes, AFramingViewpointSeesTheCarAllAlongAndLargeEnough) {
    // The car drives 20 m along +z; a wall stands beside its middle on the right.
    std::vector<glm::vec3> way;
    for (int i = 0; i <= 20; i += 2) way.push_back({0.0f, 0.5f, static_cast<float>(i)});
    const std::vector<FilmedPoint> filmed = FilmedAlong(way, {});
    const std::vector<Box> solids{{{6.0f, 0.0f, 10.0f}, kNoTurn, {0.5f, 5.0f, 2.0f}}};
    const ViewObstacles obstacles{.solids = &solids, .carWay = {}, .carClearance = 3.0f};
    const glm::vec3 behindTheWall{12.0f, 2.0f, 10.0f};
    const glm::vec3 farLeft{-80.0f, 2.0f, 10.0f};
    const glm::vec3 nearLeft{-10.0f, 2.0f, 10.0f};
    const Framing framing{.fovDegrees = 50.0f, .share = 0.13f};
    EXPECT_EQ(FramingViewpoint({behindTheWall, farLeft, nearLeft}, filmed, framing, obstacles), nearLeft);
    // With nothing large enough, the one that shows it largest, but never one that does not see it.
    EXPECT_EQ(FramingViewpoint({behindTheWall, farLeft}, filmed, framing, obstacles), farLeft);
    EXPECT_FALSE(FramingViewpoint({behindTheWall}, filmed, framing, obstacles));
}

}  // namespace
}  // namespace stuntway::game
