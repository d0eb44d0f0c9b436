/*
 * Checks how rigid bodies move and how their poses pass between world and scene. Tests set up
 * objects through the fixture, advance the engine with RunFor or RunFrames, then read positions
 * and velocities back. A dynamic body drives its object, a kinematic body follows it, and a
 * dynamic body whose object is moved by hand jumps to the new place and keeps its velocity. The
 * determinism test stands apart: it builds an engine of its own for every run, so that no state is
 * shared between runs.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/PoseHash.h"

namespace stuntway::testing {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsUnderGravityAndRestsOnTheFloor) {
    Floor();
    SceneObject& box = Box("Box", {0, 5, 0}, {1, 1, 1});
    Dynamic(box, 3.0f);
    RunFor(0.5);
    // Half a second of free fall is about 1.2 m, so the box should be near y = 3.8.
    EXPECT_LT(box.Position().y, 4.0f);
    RunFor(3.0);
    // The floor's top is at y = 0, so a box 1 m high rests with its centre at 0.5.
    EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, TimeScaleZeroFreezesTheWorld) {
    SceneObject& box = Box("Box", {0, 50, 0}, {1, 1, 1});
    Dynamic(box);
    RunFor(0.5);
    const glm::vec3 before = box.Position();
    // The step count is kept beside the position, because a world that went on stepping a resting
    // body would pass the position check alone.
    const auto steps = World().StepCount();
    Time::SetScale(0.0f);
    RunFor(2.0);
    EXPECT_EQ(box.Position(), before);
    EXPECT_EQ(World().StepCount(), steps);
    // Resuming must continue the fall from where it was held.
    Time::SetScale(1.0f);
    RunFor(0.1);
    EXPECT_LT(box.Position().y, before.y);
}

TEST_F(BodyTest, KinematicBodyHoldsAgainstGravityAndBlows) {
    SceneObject& shelf = Box("Shelf", {0, 2, 0}, {4, 0.5f, 4});
    auto& shelfBody = Dynamic(shelf, 10.0f);
    shelfBody.SetKinematic(true);
    SceneObject& crate = Box("Crate", {0, 6, 0}, {1, 1, 1});
    Dynamic(crate, 50.0f);
    // On a free body of 10 kg this would give 100 m/s upwards. The body must neither move now nor
    // keep the blow for later: with it, the released shelf would rise instead of falling below 0
    // at the end.
    shelfBody.AddImpulse({0, 1000, 0});
    RunFor(3.0);
    // Exact equality is meant: solver corrections under the 50 kg crate must not shift the shelf
    // at all.
    EXPECT_EQ(shelf.Position(), glm::vec3(0, 2, 0));
    // The shelf's top is at 2 + 0.25 = 2.25, and half the crate adds 0.5.
    EXPECT_NEAR(crate.Position().y, 2.75f, 0.05f) << "the crate rests on the held shelf";
    shelfBody.SetKinematic(false);
    RunFor(1.0);
    EXPECT_LT(shelf.Position().y, 0.0f) << "released, it falls";
}

TEST_F(BodyTest, KinematicBodyFollowsItsObjectAndPushes) {
    Floor();
    SceneObject& pusher = Box("Pusher", {-3, 1, 0}, {1, 2, 3});
    pusher.AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& ball = Make("Ball");
    ball.SetPosition({0, 0.5f, 0});
    ball.AddComponent<SphereCollider>();
    Dynamic(ball);
    for (int i = 0; i < 60; ++i) {
        // Steps of 0.1 m are small enough to count as motion. The last one puts the pusher at x =
        // 2.9 and its front face at 3.4, so a ball that was really pushed must have left x = 0 far
        // behind.
        pusher.SetPosition({-3.0f + 0.1f * static_cast<float>(i), 1, 0});
        RunFrames(1);
    }
    EXPECT_GT(ball.Position().x, 2.5f);
}

TEST_F(BodyTest, KinematicBodyPlacedFarAwayDoesNotStrikeWhatStandsThere) {
    Floor();
    SceneObject& ball = Make("Ball");
    ball.SetPosition({50, 0.5f, 0});
    ball.AddComponent<SphereCollider>();
    Dynamic(ball);
    SceneObject& car = Box("AiCar", {0, 1, 0}, {2, 1, 4});
    car.AddComponent<Rigidbody>().SetKinematic(true);
    RunFor(0.5);
    // The car lands with its side face at x = 50, overlapping the ball. Taken as motion within one
    // step of 0.02 s, the 49 m would be a speed of 2450 m/s and the ball would be shot away. A
    // long jump must therefore count as a placement, and the limit of 5 m/s leaves room for the
    // overlap being pushed apart.
    car.SetPosition({49, 1, 0});
    RunFor(1.0);
    EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->Velocity()), 5.0f);
}

// Runs the same blast in two modes. An impulse is divided by the mass, so its strength is
// multiplied by the mass first; a velocity change ignores mass and takes the strength as it is.
// Both must end in the same speed for 0.5, 2 and 40 kg.
TEST_F(BodyTest, ExplosionGivesPiecesOfAnyMassTheSameSpeed) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool strengthTimesMass;
    };
    const Case cases[] = {{"impulse of strength x mass", ForceMode::Impulse, true},
                          {"velocity change", ForceMode::VelocityChange, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rigidbody*> pieces;
        const float masses[] = {0.5f, 2.0f, 40.0f};
        for (int i = 0; i < 3; ++i) {
            // Each at 2 m from the centre, in different directions.
            const float angle = static_cast<float>(i) * 2.0f;
            SceneObject& o =
                Box("Piece", {2.0f * std::cos(angle), 100, 2.0f * std::sin(angle)}, {0.3f, 0.3f, 0.3f});
            Rigidbody& body = Dynamic(o, masses[i]);
            body.SetUseGravity(false);
            pieces.push_back(&body);
        }
        // At 9 m it lies beyond the radius of 5 m. Its mass of 1 makes the strength the same in
        // both modes.
        SceneObject& far = Box("Far", {9, 100, 0}, {0.3f, 0.3f, 0.3f});
        Rigidbody& farBody = Dynamic(far, 1.0f);
        farBody.SetUseGravity(false);
        for (Rigidbody* body : pieces) {
            const float strength = c.strengthTimesMass ? 5.0f * body->Mass() : 5.0f;
            body->AddExplosionForce(strength, {0, 100, 0}, 5.0f, 5.0f, c.mode);
        }
        farBody.AddExplosionForce(5.0f, {0, 100, 0}, 5.0f, 5.0f, c.mode);
        // No frame has run since the blast, so the velocity must already show the change.
        const float speed = glm::length(pieces[0]->Velocity());
        // Strength fades linearly with distance: 5 × (1 - 2/5) = 3 m/s. The distance is taken to
        // the centre of the piece; to its nearest face it would be shorter and the speed higher.
        EXPECT_NEAR(speed, 5.0f * (1.0f - 2.0f / 5.0f), 1e-3f);
        for (Rigidbody* body : pieces) {
            EXPECT_NEAR(glm::length(body->Velocity()), speed, 1e-3f);
            EXPECT_GT(body->Velocity().y, 0.5f * speed) << "thrown upwards by the modifier";
        }
        EXPECT_EQ(farBody.Velocity(), glm::vec3(0.0f)) << "outside the radius";
        for (Rigidbody* body : pieces) Component::Destroy(body->Object());
        Component::Destroy(far);
        // Lets the removal take effect before the next case puts its pieces in the same places.
        RunFrames(1);
    }
}

TEST_F(BodyTest, MovingTheObjectOfADynamicBodyTeleportsItKeepingVelocity) {
    SceneObject& box = Box("Box", {0, 10, 0}, {1, 1, 1});
    auto& body = Dynamic(box);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    RunFrames(3);
    box.SetPosition({100, 10, 0});
    RunFrames(1);
    // One frame at 1 m/s adds a few centimetres. Being past 100 shows that the body moved on from
    // the new place, and staying below 100.1 that the jump itself gave it no speed.
    EXPECT_GT(box.Position().x, 100.0f);
    EXPECT_LT(box.Position().x, 100.1f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
    body.ResetRotation();
    body.SetPose({5, 5, 5}, glm::quat(1, 0, 0, 0));
    // SetPose shows on the body at once, without a frame in between.
    EXPECT_EQ(body.Position(), glm::vec3(5, 5, 5));
}

// A scripted ride: the body is stopped with gravity off, its object carried along a path frame
// by frame, then launched forward by an impulse of 35 × its mass.
TEST_F(BodyTest, CarriedByItsObjectThenLaunchedByAnImpulse) {
    SceneObject& car = Box("Car", {0, 10, 0}, {2, 1, 4});
    auto& body = Dynamic(car, 1300.0f);
    // A velocity is set first so that the zero after it has something to erase.
    body.SetVelocity({3, -2, 0});
    body.SetVelocity({0, 0, 0});
    body.SetUseGravity(false);
    for (int i = 1; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        car.SetPositionAndRotation({0, 10 + 5 * std::sin(t * 3.0f), 20 * t},
                                   glm::angleAxis(t, glm::vec3(1, 0, 0)));
        RunFrames(1);
        // Checked in every frame, since a body that pulled its object back would show up here and
        // not only at the end of the path.
        ASSERT_LT(glm::distance(car.Position(), glm::vec3(0, 10 + 5 * std::sin(t * 3.0f), 20 * t)), 1e-3f);
    }
    // The car was carried 20 m along z, yet the body must not have picked up speed from it, or the
    // launch would start with an unwanted velocity.
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    body.AddImpulse(car.Forward() * (35.0f * body.Mass()));
    // 35 × 1300 / 1300 = 35 m/s, readable before the next step.
    EXPECT_NEAR(glm::length(body.Velocity()), 35.0f, 1e-3f);
    body.SetUseGravity(true);
    const glm::vec3 released = car.Position();
    RunFor(0.5);
    // The last rotation was 1 radian about x, so the nose points downwards. Half a second at 35
    // m/s gives 17.5 m along it, and gravity adds about 1 m more; the limit of 15 leaves a margin.
    EXPECT_GT(
        glm::dot(car.Position() - released, glm::angleAxis(1.0f, glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1)),
        15.0f);
}

TEST_F(BodyTest, InactiveObjectsHaveNothingInTheWorld) {
    SceneObject& wall = Box("Wall", {0, 0, 10}, {10, 10, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, hit));
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, hit));
    // Moved while it is out of the world, so the collider cannot have followed the change as it
    // happened.
    wall.SetPosition({0, 0, 20});
    wall.SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, hit));
    // The wall is 1 m thick, so its near face is at 20 - 0.5 = 19.5.
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f) << "added back where its object is now";
}

TEST_F(BodyTest, GravityOffHoldsHeightAndOnAgainFalls) {
    SceneObject& box = Box("Box", {0, 10, 0}, {1, 1, 1});
    auto& body = Dynamic(box);
    body.SetUseGravity(false);
    RunFor(1.0);
    EXPECT_NEAR(box.Position().y, 10.0f, 1e-4f);
    body.SetUseGravity(true);
    RunFor(1.0);
    // One second of fall is about 4.9 m, which leaves the box near 5.1.
    EXPECT_LT(box.Position().y, 6.0f);
}

// Same build, same inputs: the same bits after every run.
std::uint64_t RunPileAndHash() {
    // A new engine per call gives each run an empty scene and a step count of its own.
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    SceneObject& floor = SceneObject::Create("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({50, 1, 50});
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = SceneObject::Create("Box");
        // Small sideways offsets and differing turns make the boxes tumble against one another, so
        // the hash covers many contacts and not just a neat stack.
        o.SetPosition({static_cast<float>(i % 5) * 0.7f, 1.0f + static_cast<float>(i) * 1.1f,
                       static_cast<float>(i % 3) * 0.4f});
        o.SetLocalEuler({static_cast<float>(i) * 7.0f, static_cast<float>(i) * 13.0f, 0});
        o.AddComponent<BoxCollider>();
        o.AddComponent<Rigidbody>().SetMass(1.0f + static_cast<float>(i % 4));
        boxes.push_back(&o);
    }
    engine.RunFor(1.0);
    // A blow in the middle of the run puts a scripted call between steps into the comparison too.
    boxes[7]->GetComponent<Rigidbody>()->AddExplosionForce(30.0f, {1, 0, 0}, 10.0f, 1.0f,
                                                           ForceMode::VelocityChange);
    engine.RunFor(2.0);
    return PoseHash(boxes);
}

TEST(BodyDeterminismTest, SameInputsGiveTheSameStateHash) {
    const std::uint64_t first = RunPileAndHash();
    // The second and third runs would differ from the first if anything outlived its engine.
    EXPECT_EQ(RunPileAndHash(), first);
    EXPECT_EQ(RunPileAndHash(), first);
}

}  // namespace
}  // namespace stuntway::testing
