// An agent driving its object over the surface, frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "NavFixture.h"
#include "platform/engine/Log.h"

namespace stuntway::testing {
namespace {

// Drives a NavAgent over a baked road and checks where it stops, how fast it goes and what it
// logs. Each test on this fixture lays colliders, bakes them with BuildSurface, places an agent,
// gives it a destination and steps frames. The bake comes after the colliders because it reads the
// scene as it stands at that moment. The last test starts without a nav system and adds one after
// the agent exists. Tuning goes in through the agent's public fields, and results are read back
// from its object's transform.
class NavAgentTest : public NavFixture {};

TEST_F(NavAgentTest, DrivesToTheDestinationAndStopsShortOfItWithoutOvershooting) {
    Road();
    BuildSurface();
    NavAgent& agent = Agent({0, 0, 5}, 12.0f, 6.0f);
    agent.stoppingDistance = 3.0f;
    agent.SetDestination({0, 0, 150});
    float fastest = 0.0f;
    float furthest = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The predicate doubles as a sampler, so the bounds below cover the whole drive and
            // not just its final state.
            fastest = std::max(fastest, agent.CurrentSpeed());
            furthest = std::max(furthest, agent.Object().Position().z);
            return agent.Arrived();
        },
        60 * 60));
    EXPECT_TRUE(agent.PathComplete());
    // The stopping distance of 3 comes off the destination at 150, which leaves z = 147.
    EXPECT_NEAR(agent.Object().Position().z, 147.0f, 0.3f);
    EXPECT_LE(furthest, 147.3f);
    EXPECT_LE(fastest, 12.0f + 1e-4f);
    // Reaching 12 m/s at 6 m/s² takes 12² / (2 * 6) = 12 m, so a drive of 142 m has ample room to
    // get to full speed.
    EXPECT_GT(fastest, 11.9f);
    EXPECT_EQ(agent.CurrentSpeed(), 0.0f);
    const glm::vec3 stopped = agent.Object().Position();
    RunFrames(30);
    EXPECT_EQ(agent.Object().Position(), stopped);
}

TEST_F(NavAgentTest, SpeedsUpAtItsAcceleration) {
    Road();
    BuildSurface();
    NavAgent& agent = Agent({0, 0, 5}, 20.0f, 4.0f);
    agent.SetDestination({0, 0, 190});
    RunFor(1.0);
    EXPECT_NEAR(agent.CurrentSpeed(), 4.0f, 0.2f);
    const float z = agent.Object().Position().z;
    // From rest the distance is half of a * t², here 2 m, so z is about 7. The tolerance leaves
    // room for stepping in whole frames.
    EXPECT_NEAR(z, 5.0f + 0.5f * 4.0f * 1.0f, 0.25f);
}

TEST_F(NavAgentTest, StandsStillWhileDisabledOrWithoutADestination) {
    Road();
    BuildSurface();
    NavAgent& idle = Agent({2, 0.5f, 5});
    NavAgent& disabled = Agent({-2, 0, 5});
    disabled.SetEnabled(false);
    disabled.SetDestination({-2, 0, 100});
    RunFrames(60);
    // Without a destination the agent does not even snap its object to the surface.
    EXPECT_EQ(idle.Object().Position(), glm::vec3(2, 0.5f, 5));
    EXPECT_EQ(disabled.Object().Position(), glm::vec3(-2, 0, 5));
    // No second SetDestination follows: the one given while disabled must have been kept.
    disabled.SetEnabled(true);
    RunFrames(60);
    EXPECT_GT(disabled.Object().Position().z, 6.0f);
}

TEST_F(NavAgentTest, ASpeedOfZeroHoldsItAtOnceAndARaisedSpeedDrivesOn) {
    Road();
    BuildSurface();
    NavAgent& agent = Agent({0, 0, 5}, 10.0f, 5.0f);
    agent.SetDestination({0, 0, 190});
    RunFor(3.0);
    ASSERT_GT(agent.CurrentSpeed(), 9.0f);
    agent.speed = 0.0f;
    // One frame lets the new limit take hold before the position is noted. Braking from 10 m/s at
    // 5 m/s² would need 2 s and 10 m, so an unchanged position rules out a gradual stop.
    RunFrames(1);
    const glm::vec3 held = agent.Object().Position();
    RunFrames(60);
    EXPECT_EQ(agent.Object().Position(), held);
    agent.speed = 25.0f;
    RunFor(2.0);
    // Two seconds at 5 m/s² from rest give 10 m/s, well under the new limit of 25. Had the old
    // speed survived the hold, this would read nearer 20.
    EXPECT_NEAR(agent.CurrentSpeed(), 10.0f, 0.2f);
    EXPECT_GT(agent.Object().Position().z, held.z + 9.0f);
}

TEST_F(NavAgentTest, AnUnreachableDestinationIsLoggedAndItStopsWhereTheSurfaceEnds) {
    Road(100);
    // Spans z = 130 to 190, 30 m beyond the end of the first road. The destination at 180
    // therefore lies on walkable ground that does not connect to the agent's.
    Solid("Far road", {0, -0.5f, 160}, {10, 1, 60});
    BuildSurface();
    NavAgent& agent = Agent({0, 0, 5}, 15.0f, 8.0f);
    LogCapture log;
    agent.SetDestination({0, 0, 180});
    // Arrived also turns true at the end of a partial path; PathComplete tells the two endings
    // apart.
    ASSERT_TRUE(RunUntil([&] { return agent.Arrived(); }, 60 * 60));
    EXPECT_FALSE(agent.PathComplete());
    EXPECT_TRUE(log.Contains("cannot be reached", spdlog::level::warn));
    EXPECT_LT(agent.Object().Position().z, 100.0f);
    EXPECT_GT(agent.Object().Position().z, 95.0f);
}

TEST_F(NavAgentTest, AnAgentWithNoSurfaceUnderItSaysSo) {
    Road(100);
    BuildSurface();
    // The road ends at z = 100, so the agent starts 300 m from it while its destination is on the
    // road.
    NavAgent& agent = Agent({0, 0, 400});
    LogCapture log;
    agent.SetDestination({0, 0, 50});
    RunFrames(10);
    EXPECT_TRUE(log.Contains("no walkable surface near", spdlog::level::warn));
    EXPECT_EQ(agent.Object().Position(), glm::vec3(0, 0, 400));
}

TEST_F(NavAgentTest, FollowsTheRoadRoundACornerAndTurnsItsHeadingOnly) {
    // An L: north 100 m, then east.
    Solid("North", {0, -0.5f, 50}, {10, 1, 100});
    // Covers x = 5 to 105 and z = 90 to 100, so it meets the side of the first piece at x = 5.
    Solid("East", {55, -0.5f, 95}, {100, 1, 10});
    BuildSurface();
    NavAgent& agent = Agent({0, 0.6f, 5}, 10.0f, 5.0f);
    agent.baseOffset = 0.6f;
    // A nose-up tilt given by other code survives the agent's turning.
    agent.Object().SetRotation(glm::angleAxis(glm::radians(-10.0f), glm::vec3(1, 0, 0)));
    agent.SetDestination({90, 0, 95});
    ASSERT_TRUE(RunUntil([&] { return agent.Arrived(); }, 60 * 60));
    const glm::vec3 at = agent.Object().Position();
    EXPECT_NEAR(at.x, 90.0f, 1.0f);
    // The surface lies within a voxel's height above the road's top.
    EXPECT_NEAR(at.y, 0.6f, NavBuildSettings{}.cellHeight + 0.05f);
    const glm::vec3 forward = agent.Object().Forward();
    EXPECT_GT(forward.x, 0.95f);
    // Turning about the vertical leaves forward.y alone, so it is still sin 10° from the tilt, and
    // asin gives the pitch back.
    EXPECT_NEAR(glm::degrees(std::asin(forward.y)), 10.0f, 0.5f);
}

// Records where its object stands when the late calls run.
struct LateProbe : Component {
    std::vector<float> seen;
    void OnLateFrame() override { seen.push_back(Object().Position().z); }
};

TEST_F(NavAgentTest, StepsAfterTheLateCallsOfTheFrame) {
    Road();
    BuildSurface();
    // At 50 m/s² the agent needs only 0.2 s to reach 10 m/s, and the destination is far off, so it
    // is moving in each frame compared below.
    NavAgent& agent = Agent({0, 0, 5}, 10.0f, 50.0f);
    auto& probe = agent.Object().AddComponent<LateProbe>();
    agent.SetDestination({0, 0, 150});
    RunFrames(10);
    for (int i = 0; i < 5; ++i) {
        const float before = agent.Object().Position().z;
        RunFrames(1);
        // The late call of the frame saw the agent where the frame before had left it.
        EXPECT_EQ(probe.seen.back(), before);
        EXPECT_GT(agent.Object().Position().z, before);
    }
}

// An engine that gets its nav system only after the scene is made.
class NavAgentBeforeTheSystem : public EngineFixture {};

TEST_F(NavAgentBeforeTheSystem, AnAgentMadeBeforeTheNavSystemDrivesOnceItIsAdded) {
    engine().AddSystem<PhysicsSystem>();
    SceneObject& road = Make("Road");
    road.SetPosition({0, -0.5f, 50});
    road.AddComponent<BoxCollider>().SetSize({10, 1, 100});
    SceneObject& car = Make("Car");
    car.SetPosition({0, 0, 5});
    // NavFixture would have added the nav system in its constructor, hence the plainer fixture.
    // The agent is created with no system to join and must still be driven by the one added below.
    auto& agent = car.AddComponent<NavAgent>();
    agent.speed = 10.0f;
    agent.acceleration = 5.0f;
    NavSystem& nav = engine().AddSystem<NavSystem>();
    ASSERT_TRUE(Make("Surface").AddComponent<NavSurface>().Build());
    ASSERT_TRUE(nav.ActiveMesh());
    agent.SetDestination({0, 0, 60});
    RunFrames(180);
    EXPECT_GT(car.Position().z, 20.0f);
}

}  // namespace
}  // namespace stuntway::testing
