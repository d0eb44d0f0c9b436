// Moving objects along paths: spline followers, path tweens and the path animation component.
#include <cmath>

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/PathAnimation.h"
#include "platform/anim/SplineFollower.h"
#include "platform/anim/SplinePath.h"
#include "platform/anim/Tweens.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

// Moves objects along paths in three ways and checks where they are and which way they face. A
// SplineFollower places its target at a percentage that the test sets, a path tween runs the
// percentage over a duration, and a PathAnimation rides through its own list of waypoints and
// reports its completion. The first fixture puts the path and its follower on one object and the
// car on another; the second gives a rider its own animation. Changes take effect when frames run,
// so tests set values, step, and then read positions.
class PathFixture : public testing::AnimFixture {
protected:
    // The follower goes on the same object as the path, which is how the two find each other. The
    // initialisers run in the order the members are declared, so pathObject_ has to stay ahead of
    // path_ and follower_.
    PathFixture()
        : pathObject_(Make("Path")),
          path_(pathObject_.AddComponent<SplinePath>()),
          follower_(pathObject_.AddComponent<SplineFollower>()),
          car_(Make("Car")) {
        path_.points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}};
    }

    float Distance(glm::vec3 a, glm::vec3 b) const { return glm::distance(a, b); }

    SceneObject& pathObject_;
    SplinePath& path_;
    SplineFollower& follower_;
    SceneObject& car_;
};

TEST_F(PathFixture, TheFirstFollowerIsTheOneOnThePath) {
    EXPECT_EQ(path_.FirstFollower(), &follower_);
    EXPECT_EQ(follower_.Path(), &path_);
}

TEST_F(PathFixture, FollowerMovesItsTargetOnItsNextStepFacingAlongThePath) {
    follower_.target = car_;
    follower_.percentage = 0.5f;
    // Setting the target and the percentage moves nothing by itself; the car is still at the
    // origin until the follower's next step.
    EXPECT_EQ(car_.Position(), glm::vec3(0.0f));
    RunFrames(1);
    EXPECT_LT(Distance(car_.Position(), path_.PositionAt(0.5f)), 1e-5f);
    EXPECT_GT(glm::dot(car_.Forward(), path_.DirectionAt(0.5f)), 0.999f);
    EXPECT_NEAR(car_.Up().y, 1.0f, 0.01f);
}

TEST_F(PathFixture, FollowerKeepsAnOpenPathsPercentageWithinRange) {
    follower_.target = car_;
    const struct {
        float set;
        float kept;
    } cases[] = {{1.4f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        follower_.percentage = c.set;
        RunFrames(1);
        // The clamped value is written back to the field, so code that reads the percentage sees
        // 1.0 after setting 1.4.
        EXPECT_EQ(follower_.percentage, c.kept);
        EXPECT_EQ(car_.Position(), path_.PositionAt(c.kept));
    }
    follower_.percentage = 7.0f;
    RunFrames(1);
    EXPECT_EQ(car_.Position(), glm::vec3(20, 0, 20));
}

// The follower writes only when its percentage or target has changed. If it wrote in each frame,
// the car would be pulled back to (20, 0, 20) and nothing else could move it once the ride is
// over.
TEST_F(PathFixture, FollowerLeavesItsTargetAloneWhileNothingChanges) {
    follower_.target = car_;
    follower_.percentage = 1.0f;
    RunFrames(1);
    car_.SetPosition({0, 100, 0});  // physics takes the car after the ride
    RunFrames(3);
    EXPECT_EQ(car_.Position(), glm::vec3(0, 100, 0));

    SceneObject& other = Make("Other");
    follower_.target = other;  // a new target counts as a change
    RunFrames(1);
    EXPECT_EQ(other.Position(), glm::vec3(20, 0, 20));
    EXPECT_EQ(car_.Position(), glm::vec3(0, 100, 0));
}

TEST_F(PathFixture, FollowerOnAClosedPathWraps) {
    path_.closed = true;
    follower_.target = car_;
    follower_.percentage = 1.25f;
    RunFrames(1);
    // On a closed path the field keeps the value it was given and only the lookup wraps: 1.25
    // stays 1.25 but places the car at 0.25, and 1.0 is the start again.
    EXPECT_EQ(follower_.percentage, 1.25f);
    EXPECT_LT(Distance(car_.Position(), path_.PositionAt(0.25f)), 1e-3f);
    follower_.percentage = 1.0f;
    RunFrames(1);
    EXPECT_LT(Distance(car_.Position(), glm::vec3(0.0f)), 1e-3f);
}

TEST_F(PathFixture, FollowerRideDrivenByPercentagePerFrame) {
    // A jump ride: the percentage grows by speed × delta each frame and is brought back to 1.
    follower_.target = car_;
    follower_.percentage = 0.0f;
    int frames = 0;
    // The loop ends because the follower clamps the overshoot back to exactly 1. At 0.7 / 60 a
    // frame the percentage passes 1 after about 86 frames, near 1 / 0.7 = 1.43 s. The frame limit
    // keeps a failure from hanging the test.
    while (std::abs(follower_.percentage - 1.0f) > 1e-6f && frames < 1000) {
        follower_.percentage += 0.7f * Time::Delta();
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(follower_.percentage, 1.0f);
    EXPECT_NEAR(frames * kFrame, 1.0 / 0.7, 2 * kFrame);
    EXPECT_EQ(car_.Position(), glm::vec3(20, 0, 20));
}

TEST_F(PathFixture, PathTweenReachesTheEndInItsDuration) {
    const glm::vec3 end = path_.PositionAt(1.0f);
    Tweens::AlongPath(car_, path_, 2.0f).SetEase(Ease::InOutQuad);
    // The first frame puts the car at the start and takes no time, so the 2 s ride ends 120 frames
    // later: 119 in the loop and one after it.
    RunFrames(1);
    EXPECT_EQ(car_.Position(), path_.PositionAt(0.0f));
    float lastDistance = Distance(car_.Position(), end);
    for (int frame = 1; frame < 120; ++frame) {
        RunFrames(1);
        const float distance = Distance(car_.Position(), end);
        ASSERT_LE(distance, lastDistance + 1e-4f) << "frame " << frame;
        // InOutQuad is slowest near the end. One frame before it, 2 * (1/120)^2, about 0.00014 of
        // the path, is left, so the comparison must be exact to tell arriving from nearly
        // arriving.
        ASSERT_NE(car_.Position(), end) << "arrived early, frame " << frame;
        lastDistance = distance;
    }
    RunFrames(1);
    EXPECT_EQ(car_.Position(), end);
    EXPECT_GT(glm::dot(car_.Forward(), path_.DirectionAt(1.0f)), 0.999f);
}

TEST_F(PathFixture, PathTweenBetweenPercentagesFacesItsWayOfTravel) {
    // Running from 1.0 down to 0.5 goes against the path's own direction. Half-way, near 0.75, the
    // car must face its travel, so its forward is opposite to DirectionAt.
    Tweens::AlongPath(car_, path_, 0.5f, {.from = 1.0f, .to = 0.5f}).SetEase(Ease::Linear);
    RunFor(0.25);
    EXPECT_LT(glm::dot(car_.Forward(), path_.DirectionAt(0.75f)), -0.99f);
    RunFor(0.5);
    EXPECT_EQ(car_.Position(), path_.PositionAt(0.5f));
}

TEST_F(PathFixture, PathTweenEndsWhenThePathIsDestroyed) {
    TweenHandle ride = Tweens::AlongPath(car_, path_, 1.0f);
    RunFor(0.25);
    Component::Destroy(pathObject_);
    RunFrames(1);
    // The position is read one frame after the path is destroyed, and from then on the car must
    // stay there.
    const glm::vec3 where = car_.Position();
    RunFor(1.0);
    EXPECT_FALSE(ride.IsActive());
    EXPECT_EQ(car_.Position(), where);
}

class PathAnimationTest : public testing::AnimFixture {
protected:
    // The rider starts at z = -5, away from the first waypoint, so that a ride from the current
    // position differs from one that begins at the waypoint.
    PathAnimationTest() : rider_(Make("Rider")), animation_(rider_.AddComponent<PathAnimation>()) {
        rider_.SetPosition({0, 0, -5});
        animation_.waypoints = {{0, 0, 0}, {0, 10, 10}, {0, 0, 20}};
        animation_.duration = 1.5f;
        animation_.onComplete.AddListener([this] { ++completions_; });
    }

    SceneObject& rider_;
    PathAnimation& animation_;
    int completions_ = 0;
};

TEST_F(PathAnimationTest, RidesFromWhereItIsToTheLastWaypointInItsDuration) {
    EXPECT_EQ(animation_.Duration(), 1.5f);
    animation_.Play();
    EXPECT_TRUE(animation_.IsPlaying());
    // After the first frame, 89 more bring the ride to 1.483 s of 1.5 s; the next frame completes
    // it.
    RunFrames(1 + 89);
    EXPECT_TRUE(animation_.IsPlaying());
    EXPECT_EQ(completions_, 0);
    RunFrames(1);
    EXPECT_FALSE(animation_.IsPlaying());
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(rider_.Position(), glm::vec3(0, 0, 20));
    RunFor(1.0);
    EXPECT_EQ(completions_, 1);
}

TEST_F(PathAnimationTest, StartsAtTheFirstWaypointWhenAsked) {
    animation_.startFromCurrentPosition = false;
    animation_.Play();
    RunFrames(1);
    EXPECT_EQ(rider_.Position(), glm::vec3(0, 0, 0));
}

TEST_F(PathAnimationTest, StopEndsTheRideWithoutCompletion) {
    animation_.Play();
    RunFor(0.5);
    animation_.Stop();
    const glm::vec3 where = rider_.Position();
    RunFor(2.0);
    EXPECT_FALSE(animation_.IsPlaying());
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(rider_.Position(), where);
}

TEST_F(PathAnimationTest, PlayingAgainRestartsTheRide) {
    animation_.Play();
    RunFor(1.0);
    rider_.SetPosition({0, 0, -5});
    animation_.Play();
    RunFor(1.0);
    // The two runs add up to 2 s, longer than the 1.5 s ride, so no completion here means that
    // Play dropped the first ride. Another 0.6 s takes the second ride to its end, with a single
    // completion.
    EXPECT_EQ(completions_, 0);
    RunFor(0.6);
    EXPECT_EQ(completions_, 1);
}

TEST_F(PathAnimationTest, NoWaypointsIsLoggedAndPlaysNothing) {
    LogCapture log;
    animation_.waypoints.clear();
    // With the current position left out as well, there is not one point to build a path from.
    animation_.startFromCurrentPosition = false;
    animation_.Play();
    EXPECT_FALSE(animation_.IsPlaying());
    EXPECT_TRUE(log.Contains("no waypoints"));
}


// A vertical loop of radius 5, entered along +z at its bottom, with the rider's up pointing
// into the loop at every waypoint.
enum class LoopUps { Matching, None, OneShort };

// One row of the loop ride: which ups to supply and how the rider should stand at the top.
struct LoopRideCase {
    const char* what;
    LoopUps ups;
    float upAtTheTop;  ///< the rider's up, its y part, half-way round
};

class LoopRideTable : public PathAnimationTest, public ::testing::WithParamInterface<LoopRideCase> {};

// Seventeen waypoints go once round, with the last on the first. At angle a the up (0, cos a, -sin
// a) points to the centre at height 5. Half-way, a is pi, so the rider is at height 10, travels
// along -z, and its given up is (0, -1, 0).
TEST_P(LoopRideTable, TheRidersUpFollowsTheUpsGivenAtTheWaypoints) {
    const LoopRideCase& c = GetParam();
    animation_.startFromCurrentPosition = false;
    animation_.duration = 2.0f;
    animation_.waypoints.clear();
    for (int i = 0; i <= 16; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
        animation_.waypoints.push_back({0.0f, 5.0f - 5.0f * std::cos(a), 5.0f * std::sin(a)});
        animation_.waypointUps.push_back({0.0f, std::cos(a), -std::sin(a)});
    }
    if (c.ups == LoopUps::None) animation_.waypointUps.clear();
    // Leaves 16 ups for 17 waypoints. A list of the wrong length is ignored as a whole, so this
    // row expects the same result as no ups.
    if (c.ups == LoopUps::OneShort) animation_.waypointUps.pop_back();
    animation_.Play();
    RunFrames(1);
    EXPECT_GT(rider_.Up().y, 0.95f) << c.what;
    RunFor(1.0);
    EXPECT_NEAR(rider_.Position().y, 10.0f, 0.2f) << c.what;
    EXPECT_NEAR(rider_.Up().y, c.upAtTheTop, 0.02f) << c.what;
    EXPECT_NEAR(rider_.Forward().z, -1.0f, 0.02f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    PathAnimationTest, LoopRideTable,
    ::testing::Values(LoopRideCase{"ups at every waypoint turn the rider over", LoopUps::Matching, -1.0f},
                      LoopRideCase{"without ups it keeps the world's up", LoopUps::None, 1.0f},
                      LoopRideCase{"a list that does not match is not used", LoopUps::OneShort, 1.0f}));

}  // namespace
}  // namespace stuntway
