// The intro fly-over: the chase camera's lens goes dark at once, the rig flies the path in its
// duration of scaled time, and only on the path's end does the HUD show its start buttons.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "core/TestPrefabs.h"
#include "hud/SplineTweener.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/PathCurve.h"
#include "platform/anim/SplinePath.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/ChaseCamera.h"
#include "services/AdsManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdNetwork.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

// The last path point, named because the tests compare the rig's final position with it exactly.
constexpr glm::vec3 kEnd{0.0f, 33.0f, -9.0f};

class SplineTweenerTest : public testing::EngineFixture {
protected:
    // The camera is handed to the game manager and the rig put at the path's first point before
    // the first frame runs. No fly-over exists yet, so each test decides when it starts.
    SplineTweenerTest() {
        engine().AddSystem<AnimSystem>();
        test::RegisterCorePrefabs(engine(), database);
        SceneObject& hub = Make("Game Manager");
        manager = &hub.AddComponent<GameManager>();
        manager->database = database;
        chase = &Make("Car Camera").AddComponent<ChaseCamera>();
        manager->carCamera = chase;
        hud = &Make("HUD").AddComponent<UiManager>();
        hud->database = database;
        shown = hud->showGameStartBtms.Subscribe([this] { ++reveals; });
        path = &Make("Intro Path").AddComponent<SplinePath>();
        path->points = {{0, 60, 200}, {20, 50, 100}, {0, 45, -36}, kEnd};
        rig = &Make("Intro Camera");
        rig->SetPosition(path->points.front());
        RunFrames(1);
    }

    SplineTweener& StartFlyOver(std::vector<glm::vec3> lookAt = {}) {
        SceneObject& object = Make("Intro");
        object.SetActive(false);
        auto& flyOver = object.AddComponent<SplineTweener>();
        flyOver.mySpline = path;
        flyOver.myObject = rig;
        flyOver.duration = 4.0f;
        flyOver.lookAt = std::move(lookAt);
        object.SetActive(true);
        return flyOver;
    }

    std::shared_ptr<DataManager> database = std::make_shared<DataManager>();
    GameManager* manager = nullptr;
    ChaseCamera* chase = nullptr;
    UiManager* hud = nullptr;
    SplinePath* path = nullptr;
    SceneObject* rig = nullptr;
    Subscription shown;
    int reveals = 0;
};

TEST_F(SplineTweenerTest, TheRigFliesThePathAndOnlyItsEndShowsTheStartButtons) {
    SplineTweener& flyOver = StartFlyOver();
    // Checked before any frame has run: activation alone must switch the lens off, or the chase
    // view would flash up first.
    EXPECT_FALSE(chase->Lens()->Enabled());
    // Half of the 4 s flight.
    RunFor(2.0);
    EXPECT_TRUE(rig->ActiveSelf());
    EXPECT_EQ(reveals, 0);
    EXPECT_GT(glm::distance(rig->Position(), kEnd), 20.0f);
    // It faces the way it flies.
    const glm::vec3 ahead = path->PositionAt(0.6f) - rig->Position();
    // The point at 0.6 lies a little ahead of the rig at half time. A dot product above 0.9 allows
    // about 26 degrees between the two directions.
    EXPECT_GT(glm::dot(rig->Forward(), glm::normalize(ahead)), 0.9f);
    RunFor(1.9);
    EXPECT_EQ(reveals, 0);
    // Goes from 3.9 to 4.05 s, across the end of the flight.
    RunFor(0.15);
    EXPECT_TRUE(flyOver.Reached());
    EXPECT_EQ(rig->Position(), kEnd);
    EXPECT_FALSE(rig->ActiveSelf());
    EXPECT_EQ(reveals, 1);
    EXPECT_TRUE(chase->Lens()->Enabled());
    // The reveal must not repeat after the path has ended.
    RunFor(2.0);
    EXPECT_EQ(reveals, 1);
}

// Given points to look at, the rig keeps them in sight on the way, at the path's pace: from the
// first point's target at the start to the last one's at the end.
TEST_F(SplineTweenerTest, TheRigLooksAtItsTargetsAsItFlies) {
    const std::vector<glm::vec3> targets{{0, 0, 150}, {10, 0, 50}, {0, 0, 0}, {0, 31, 20}};
    StartFlyOver(targets);
    const PathCurve aim(targets, false);
    const auto looksAt = [&](glm::vec3 target) {
        return glm::dot(rig->Forward(), glm::normalize(target - rig->Position()));
    };
    RunFrames(1);
    EXPECT_GT(looksAt(targets.front()), 0.99f);
    RunFor(2.0);
    EXPECT_GT(looksAt(aim.Position(0.5f)), 0.99f);
    EXPECT_LT(rig->Forward().y, -0.3f) << "down at the track, not along the flight";
    RunFor(1.95);
    EXPECT_GT(looksAt(targets.back()), 0.99f);
}

// The interstitial shown on the way into a level would hide the whole flight: the rig waits at
// the path's start until the advert has gone, then flies all of it.
TEST_F(SplineTweenerTest, TheFlightWaitsForAFullScreenAdvertToClose) {
    testing::TempDir dir;
    auto& network = engine().AddSystem<testing::ScriptedAdNetwork>();
    testing::AddReachabilityServices(engine(), dir.path(), true);
    Make("Ads Manager").AddComponent<AdsManager>();
    RunFrames(1);
    network.advertShown = true;
    SplineTweener& flyOver = StartFlyOver();
    RunFor(6.0);
    EXPECT_FALSE(flyOver.Flying());
    EXPECT_EQ(rig->Position(), path->points.front());
    EXPECT_EQ(reveals, 0);
    network.advertShown = false;
    RunFor(3.9);
    EXPECT_TRUE(flyOver.Flying());
    EXPECT_FALSE(flyOver.Reached()) << "the flight takes its whole duration after the advert";
    RunFor(0.2);
    EXPECT_TRUE(flyOver.Reached());
    EXPECT_EQ(reveals, 1);
}

TEST_F(SplineTweenerTest, AStoppedClockHoldsTheFlyOver) {
    SplineTweener& flyOver = StartFlyOver();
    RunFor(1.0);
    const glm::vec3 where = rig->Position();
    Time::SetScale(0.0f);
    // Far longer than the whole flight, so a tween on real time would have arrived.
    RunFor(10.0);
    EXPECT_EQ(rig->Position(), where);
    EXPECT_FALSE(flyOver.Reached());
    Time::SetScale(1.0f);
    // With the first second this makes 4.1 s of scaled time, so the stop neither lost nor added
    // progress.
    RunFor(3.1);
    EXPECT_TRUE(flyOver.Reached());
    EXPECT_EQ(reveals, 1);
}

}  // namespace
}  // namespace stuntway::game
