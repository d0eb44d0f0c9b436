// What a surface is built from: the static solid colliders of active objects, nothing else.
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace stuntway::testing {
namespace {

class NavSurfaceTest : public NavFixture {};

TEST_F(NavSurfaceTest, IsBuiltFromStaticSolidsOfActiveObjectsOnly) {
    Road(100);
    Solid("Trigger", {0, -0.5f, 300}, {10, 1, 100}).GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject& moving = Solid("Loose piece", {0, -0.5f, 500}, {10, 1, 100});
    moving.AddComponent<Rigidbody>().SetKinematic(true);
    Solid("Hidden", {0, -0.5f, 700}, {10, 1, 100}).SetActive(false);
    // Road pieces made of triangles count like boxes: one standing still, one riding on a body.
    auto quad = [this](std::string name, float z) -> SceneObject& {
        SceneObject& o = Make(std::move(name));
        o.AddComponent<MeshCollider>().SetMesh({{-5, 0, z}, {5, 0, z}, {5, 0, z + 20}, {-5, 0, z + 20}},
                                               {0, 2, 1, 0, 3, 2});
        return o;
    };
    quad("Road piece", 80);
    quad("Carried piece", 600).AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& level = Make("Level");
    SceneObject& child = Solid("Inside an inactive level", {0, -0.5f, 900}, {10, 1, 100});
    child.SetParent(&level);
    level.SetActive(false);

    const NavGeometry geometry = NavSurface::GatherSceneGeometry();
    EXPECT_EQ(geometry.TriangleCount(), 12u + 2u);
    EXPECT_LE(geometry.BoundsMax().z, 100.0f + 1e-3f);

    level.SetActive(true);
    EXPECT_EQ(NavSurface::GatherSceneGeometry().TriangleCount(), 24u + 2u);
}

TEST_F(NavSurfaceTest, ABuildSeesTheSceneAsItIsThen) {
    Road(100);
    // Centred at z = 150 and 100 long, it covers z = 100 to 200, so the target at z = 190 lies on
    // it.
    SceneObject& more = Solid("More road", {0, -0.5f, 150}, {10, 1, 100});
    more.SetActive(false);
    NavSurface& surface = BuildSurface();
    ASSERT_TRUE(surface.Mesh());
    // An unreachable target still yields a path object, marked as not complete.
    EXPECT_FALSE(surface.Mesh()->FindPath({0, 0, 5}, {0, 0, 190})->complete);
    more.SetActive(true);
    ASSERT_TRUE(surface.Build());
    EXPECT_TRUE(surface.Mesh()->FindPath({0, 0, 5}, {0, 0, 190})->complete);
    EXPECT_EQ(nav_->ActiveMesh(), surface.Mesh());
}

TEST_F(NavSurfaceTest, AFailedBuildKeepsTheSurfaceBeforeIt) {
    SceneObject& road = Road(100);
    NavSurface& surface = BuildSurface();
    const NavMesh* before = surface.Mesh();
    // With its one piece of ground inactive, the next build has no triangles to work on.
    road.SetActive(false);
    LogCapture log;
    EXPECT_FALSE(surface.Build());
    EXPECT_EQ(surface.Mesh(), before);
    EXPECT_TRUE(log.Contains("no walkable surface", spdlog::level::err));
}

// The build a level starts: off the main thread, landing in the next frame's drain of a
// headless run (the virtual clock waits for it), from the scene as it was when asked.
TEST_F(NavSurfaceTest, ABackgroundBuildLandsNextFrameFromTheSceneAsItWasAskedAndAgentsWaitForIt) {
    SceneObject& road = Road(100);
    NavAgent& agent = Agent({0, 0, 5});
    agent.SetDestination({0, 0, 90});
    auto& surface = Make("Surface").AddComponent<NavSurface>();
    LogCapture log;
    surface.BuildInBackground();
    road.SetActive(false);  // after the call: the build has its own copy of the geometry
    EXPECT_TRUE(surface.Building());
    EXPECT_EQ(surface.Mesh(), nullptr);
    EXPECT_EQ(nav_->ActiveSurface(), &surface) << "agents know a surface is coming";
    RunFrames(1);  // the drain at the frame's start takes the result, before the agents step
    EXPECT_FALSE(surface.Building());
    ASSERT_NE(surface.Mesh(), nullptr);
    EXPECT_EQ(nav_->ActiveMesh(), surface.Mesh());
    EXPECT_TRUE(surface.Mesh()->FindPath({0, 0, 5}, {0, 0, 90})->complete);
    RunFor(1.0);
    EXPECT_GT(agent.Object().Position().z, 6.0f) << "the agent drives once the surface is there";
    EXPECT_FALSE(log.Contains("no walkable surface")) << "waiting for a build is not a fault";
}

TEST_F(NavSurfaceTest, AnAgentWaitsWhileTheFirstSurfaceBuildsAndAFailedBuildKeepsTheOldOne) {
    SceneObject& road = Road(100);
    NavAgent& agent = Agent({0, 0, 5});
    agent.SetDestination({0, 0, 90});
    auto& surface = Make("Surface").AddComponent<NavSurface>();
    surface.BuildInBackground();
    // The engine steps the agents after the drain: in the frame the call is made (no frame has
    // drained it yet) they stand.
    nav_->OnAnimate(0.5, 0.5);
    EXPECT_EQ(agent.Object().Position(), glm::vec3(0, 0, 5));
    RunFrames(1);
    const NavMesh* built = surface.Mesh();
    ASSERT_NE(built, nullptr);
    road.SetActive(false);
    LogCapture log;
    surface.BuildInBackground();
    RunFrames(1);
    EXPECT_EQ(surface.Mesh(), built);
    EXPECT_TRUE(log.Contains("no walkable surface", spdlog::level::err));
}

TEST_F(NavSurfaceTest, ASurfaceGoneWhileItBuildsDropsItsResult) {
    Road(100);
    SceneObject& holder = Make("Surface");
    holder.AddComponent<NavSurface>().BuildInBackground();
    Component::Destroy(holder);
    RunFrames(2);  // the worker's result must not reach the destroyed surface
    EXPECT_EQ(nav_->ActiveMesh(), nullptr);
}

}  // namespace
}  // namespace stuntway::testing
