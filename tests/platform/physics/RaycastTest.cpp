/*
 * Casts rays into a live physics world and checks what they report: the point, distance, normal,
 * collider and body. Each test makes scene objects with colliders, casts through Physics::Raycast,
 * and compares the hit with heights worked out from the shapes. Colliders just added are hit
 * without a frame in between, while after a move or a Destroy the tests step a frame before they
 * cast again. Table-driven tests place their shapes at the same spot in turn, so each one is
 * removed before the next is made.
 */
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace stuntway::testing {
namespace {

using RaycastTest = PhysicsFixture;

// The unit normal leans back towards -z as the ramp climbs towards +z. For 20 degrees it is about
// (0, 0.94, -0.34).
glm::vec3 RampNormal(float degrees) {
    const float a = glm::radians(degrees);
    return {0.0f, std::cos(a), -std::sin(a)};  // rises towards +z
}

TEST_F(RaycastTest, RayDownOntoARampReturnsItsNormal) {
    enum class Kind { Box, Mesh };
    for (Kind kind : {Kind::Box, Kind::Mesh}) {
        SCOPED_TRACE(kind == Kind::Box ? "box ramp" : "mesh ramp");
        SceneObject& ramp = Make("Ramp");
        ramp.SetLocalEuler({-20, 0, 0});  // nose up towards +z
        if (kind == Kind::Box) {
            // Shifts the box half its thickness down along the normal, so its top face passes
            // through the origin as the mesh does. Both kinds then share the same expected hit.
            ramp.SetPosition(-0.5f * RampNormal(20.0f));
            ramp.AddComponent<BoxCollider>().SetSize({10, 1, 20});
        } else {
            // Each triangle is wound so that its face points up, towards the ray.
            ramp.AddComponent<MeshCollider>().SetMesh({{-5, 0, -10}, {5, 0, -10}, {5, 0, 10}, {-5, 0, 10}},
                                                      {0, 2, 1, 0, 3, 2});
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 20.0f, hit));
        EXPECT_NEAR(glm::dot(hit.normal, RampNormal(20.0f)), 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
        EXPECT_EQ(hit.collider, ramp.GetComponent<Collider>());
        // The ramp has no Rigidbody, so the hit names a collider but no body.
        EXPECT_EQ(hit.body, nullptr);
        const glm::vec3 carForward{0, 0, 1};
        // The dot product is -sin 20°, about -0.34, whose arc cosine is 110 degrees. Taking 90
        // from it gives the slope.
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(carForward, hit.normal))), 110.0f, 0.01f)
            << "a level car's forward meets the normal at 110 degrees: its nose is to rise by 20";
        Component::Destroy(ramp);
        // The frame lets the destruction take effect, or the mesh ramp would be tested with the
        // box still in place.
        RunFrames(1);
    }
}

// Scenery is solid to sight alone: a ray stops at it, a falling body and a wheel's ray do not.
TEST_F(RaycastTest, ASightOnlyColliderStopsRaysButNoBody) {
    Floor();
    SceneObject& wall = Box("Wall", {0, 3, 0}, {4, 1, 4});
    wall.GetComponent<BoxCollider>()->SetSightOnly(true);
    SceneObject& ball = Make("Ball");
    ball.SetPosition({0, 6, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    Dynamic(ball);
    RunFrames(1);
    RaycastHit hit;
    // At x = 1.5 the ray passes clear of the ball, whose radius is 0.5, yet is still over the box,
    // which reaches x = 2.
    ASSERT_TRUE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    RunFrames(120);
    EXPECT_LT(ball.Position().y, 1.0f) << "the ball fell through the sight-only box onto the floor";
    wall.GetComponent<BoxCollider>()->SetSightOnly(false);
    ball.SetPosition({0, 6, 0});
    // The velocity is cleared so that the second fall starts from rest like the first.
    ball.GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    RunFrames(120);
    // Resting on the box top at 3.5, a ball of radius 0.5 has its centre near 4.
    EXPECT_GT(ball.Position().y, 3.0f) << "made solid again, it holds the ball";
}

// Static colliders are re-placed only when their transform changes: a move of the object itself,
// of a parent, or a new parent must each reach the world before the next query.
TEST_F(RaycastTest, AStaticColliderFollowsEveryWayItsTransformCanChange) {
    SceneObject& holder = Make("Holder");
    SceneObject& other = Make("Other");
    other.SetPosition({0, 0, 50});
    SceneObject& shelf = Box("Shelf", {0, 2, 0}, {4, 0.2f, 4}, &holder);
    auto hitHeightAt = [&](glm::vec3 above) {
        RaycastHit hit;
        // A miss gives -1, which no surface here can return because they all lie above zero.
        return Physics::Raycast(above, {0, -1, 0}, 20.0f, hit) ? hit.point.y : -1.0f;
    };
    RunFrames(1);
    EXPECT_NEAR(hitHeightAt({0, 10, 0}), 2.1f, 1e-3f);
    holder.SetPosition({0, 3, 0});
    RunFrames(1);
    // 3 from the parent, 2 from the shelf's own offset and 0.1 for half its thickness make 5.1.
    EXPECT_NEAR(hitHeightAt({0, 10, 0}), 5.1f, 1e-3f) << "the parent moved";
    shelf.SetLocalPosition({10, 2, 0});
    RunFrames(1);
    EXPECT_NEAR(hitHeightAt({10, 10, 0}), 5.1f, 1e-3f) << "the object itself moved";
    // Without keepWorld the local position (10, 2, 0) stays and is read against the new parent at
    // z = 50, so the shelf jumps to (10, 2, 50).
    shelf.SetParent(&other, /*keepWorld=*/false);
    RunFrames(1);
    EXPECT_NEAR(hitHeightAt({10, 10, 50}), 2.1f, 1e-3f) << "a new parent";
    EXPECT_LT(hitHeightAt({10, 10, 0}), 0.0f) << "and nothing left at the old place";
}

TEST_F(RaycastTest, TriggersLayersAndRangeFilterTheHit) {
    Floor().SetLayer(0);
    SceneObject& zone = Box("Zone", {0, 2, 0}, {4, 1, 4});
    // The zone lies between shelf and floor, so the "layer 3 masked out" case reaches the floor
    // only if triggers are skipped by default.
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject& shelf = Box("Shelf", {0, 4, 0}, {4, 0.2f, 4});
    // Matches the bit cleared by ~(1u << 3) in the cases below.
    shelf.SetLayer(3);

    struct Case {
        const char* name;
        bool triggers;
        std::uint32_t layers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    };
    const Case cases[] = {
        {"closest solid", false, kAllLayers, 50.0f, "Shelf"},
        {"layer 3 masked out", false, ~(1u << 3), 50.0f, "Floor"},
        {"triggers asked for", true, ~(1u << 3), 50.0f, "Zone"},
        {"too short", false, kAllLayers, 3.5f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose. The shelf's top at 4.1 is 3.9 m below the origin,
        // so a range of 3.5 must miss; scaled by the direction it would reach 7 m and hit.
        const bool found = Physics::Raycast({0, 8, 0}, {0, -2, 0}, c.maxDistance, hit, c.triggers, c.layers);
        // Stops the test on a mismatch, so the name below is never compared with a null pointer.
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->Object().Name(), c.expected);
        }
    }
}

TEST_F(RaycastTest, HitsAChildColliderOfABodyAndNamesBoth) {
    SceneObject& car = Make("Car");
    car.SetPosition({0, 1, 0});
    auto& body = Dynamic(car);
    body.SetUseGravity(false);
    Box("Roof", {0, 2, 0}, {2, 0.2f, 2}, &car);
    // The position is in world space even with a parent: the car stands at y = 1, yet the top is
    // expected at 1.1. The roof ends at z = 1, so the ray at z = 3 meets the bonnet alone.
    SceneObject& bonnet = Box("Bonnet", {0, 1, 3}, {2, 0.2f, 2}, &car);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 3}, {0, -1, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider, bonnet.GetComponent<Collider>());
    // The Rigidbody is on the parent, and the hit names it although the collider belongs to a
    // child.
    EXPECT_EQ(hit.body, &body);
    EXPECT_NEAR(hit.point.y, 1.1f, 1e-3f);
}

TEST_F(RaycastTest, ShapesHaveTheirSizeCentreAndScale) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        // Height of the first hit on a ray straight down through the origin; a negative value
        // means no hit.
        float expectedTop;
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>().SetSize({1, 3, 1});
         },
         1.5f},
        {"box on a scaled object",
         [](SceneObject& o) {
             // The object's scale multiplies the collider's size: 3 * 2 / 2 puts the top at 3.
             o.SetLocalScale(glm::vec3(2.0f));
             o.AddComponent<BoxCollider>().SetSize({1, 3, 1});
         },
         3.0f},
        {"box off centre",
         [](SceneObject& o) {
             auto& box = o.AddComponent<BoxCollider>();
             // The size is left at its default, so the expected 1.5 also relies on a default
             // height of 1.
             box.SetCenter({0, 1, 0});
         },
         1.5f},
        {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.8f); }, 0.8f},
        {"upright capsule",
         [](SceneObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.3f);
             // The height includes the round ends: 2 / 2 = 1. Were the caps added on top, the
             // result would be 1.3.
             capsule.SetHeight(2.0f);
         },
         1.0f},
        {"capsule along z",
         [](SceneObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.3f);
             // Axis 2 lays the capsule along z, so only its radius counts upwards.
             capsule.SetAxis(2);
         },
         0.3f},
        {"switched off", [](SceneObject& o) { o.AddComponent<BoxCollider>().SetEnabled(false); }, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = Make("Shape");
        c.build(o);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit);
        EXPECT_EQ(found, c.expectedTop >= 0.0f);
        if (found) {
            EXPECT_NEAR(hit.point.y, c.expectedTop, 2e-3f);
        }
        Component::Destroy(o);
        RunFrames(1);
    }
}

TEST_F(RaycastTest, ColliderAroundTheOriginIsNotHit) {
    // The driver of a car casts down from the car's own position, inside its own shape.
    Floor();
    SceneObject& car = Box("Car", {0, 1, 0}, {2, 1, 4});
    Dynamic(car).SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(car.Position(), -car.Up(), 2.0f, hit));
    EXPECT_EQ(hit.collider->Object().Name(), "Floor");
    // The car's box spans y = 0.5 to 1.5 round the ray's start at y = 1. Only the floor at 0 may
    // count, 1 m down.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(RaycastTest, BadMeshDataIsRejectedWithALogLine) {
    LogCapture log;
    SceneObject& o = Make("Broken");
    // Index 2 points past the two vertices given. The bad data must leave no triangles behind,
    // while the component itself stays on the object.
    o.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(log.Contains("mesh for 'Broken' rejected"));
    EXPECT_EQ(o.GetComponent<MeshCollider>()->TriangleCount(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.5f, 1, 0}, {0, -1, 0}, 5.0f, hit));
}

}  // namespace
}  // namespace stuntway::testing
