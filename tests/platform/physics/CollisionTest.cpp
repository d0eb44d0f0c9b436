/*
 * Checks who receives collision and trigger calls, and how often. A counting component is placed
 * on objects that touch, the engine runs for a known time, and the counts are compared with the
 * number of fixed steps, 50 to the second. Calls go to the object of the collider and also to the
 * object of its body, with a normal seen from the receiver's side.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace stuntway::testing {
namespace {

using CollisionTest = PhysicsFixture;

// Counts its collision calls per fixed step, to show "once per step" exactly.
struct StepCounter : Component {
    int stays = 0;
    int stepsWithStay = 0;
    // No step has this number, so the first call counts as a new step even at step 0.
    std::int64_t lastStep = -1;
    std::string lastTag;
    glm::vec3 lastNormal{0.0f};

    void OnCollisionStay(Collision& collision) override {
        ++stays;
        const std::int64_t step = PhysicsWorld::Current()->StepCount();
        // A second call within the same step raises stays but not this count, so equal totals
        // prove one call per step.
        if (step != lastStep) ++stepsWithStay;
        lastStep = step;
        lastTag = collision.collider->Object().Tag();
        lastNormal = collision.normal;
    }
};

TEST_F(CollisionTest, StayEveryStepWhileTouchingOnBothSidesAndNotAfter) {
    SceneObject& floor = Floor();
    floor.SetTag("Ground");
    auto& floorCounter = floor.AddComponent<StepCounter>();
    // Placed exactly on the floor, so contact starts with the first step and no step is lost to
    // falling.
    SceneObject& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1});
    box.SetTag("Crate");
    auto& body = Dynamic(box, 2.0f);
    auto& counter = box.AddComponent<StepCounter>();

    RunFor(1.0);  // 50 steps resting on the floor
    EXPECT_EQ(counter.stays, 50);
    EXPECT_EQ(counter.stepsWithStay, 50);
    EXPECT_EQ(floorCounter.stays, 50);
    EXPECT_EQ(counter.lastTag, "Ground");
    EXPECT_EQ(floorCounter.lastTag, "Crate");
    // The normal points away from the other collider towards the receiver, so the two sides see
    // opposite signs.
    EXPECT_NEAR(counter.lastNormal.y, 1.0f, 1e-3f) << "out of the floor, towards the box";
    EXPECT_NEAR(floorCounter.lastNormal.y, -1.0f, 1e-3f);

    body.SetKinematic(true);
    // Lifted clear and held there as kinematic, the box can add no further contacts.
    box.SetPosition({0, 5, 0});
    RunFor(1.0);
    EXPECT_EQ(counter.stays, 50);
    EXPECT_EQ(floorCounter.stays, 50);
}

TEST_F(CollisionTest, StayReachesTheBodyObjectOfAChildCollider) {
    Floor();
    SceneObject& car = Make("Car");
    car.SetPosition({0, 0.5f, 0});
    Dynamic(car, 5.0f);
    // The shell has the collider but no Rigidbody; that belongs to its parent. Both must be
    // called, once in each of the 25 steps.
    SceneObject& shell = Box("Shell", {0, 0.5f, 0}, {1, 1, 2}, &car);
    auto& carCounter = car.AddComponent<StepCounter>();
    auto& shellCounter = shell.AddComponent<StepCounter>();
    RunFor(0.5);
    EXPECT_EQ(carCounter.stays, 25);
    EXPECT_EQ(shellCounter.stays, 25);
}

TEST_F(CollisionTest, ColliderOnlyTouchingTriggersGetsNoStay) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {10, 10, 10});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    // Without gravity the box stays inside the zone, so the overlap lasts for the whole run.
    Dynamic(box).SetUseGravity(false);
    auto& counter = box.AddComponent<StepCounter>();
    RunFor(0.5);
    EXPECT_EQ(counter.stays, 0);
}

TEST_F(CollisionTest, CompoundOfChildCollidersReportsEachChildToTriggers) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, {10, 10, 10});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& probe = zone.AddComponent<ContactProbe>();
    SceneObject& car = Make("Car");
    Dynamic(car).SetUseGravity(false);
    // The two shapes end at z = 0.5 and z = -0.5 and do not touch. One body entering the zone must
    // still give an enter for each collider, in this order, and no repeat in later frames.
    Box("Front", {0, 0, 1}, {1, 1, 1}, &car).SetTag("Front");
    Box("Back", {0, 0, -1}, {1, 1, 1}, &car).SetTag("Back");
    RunFrames(3);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"enter:Front", "enter:Back"}));
}

}  // namespace
}  // namespace stuntway::testing
