// The coaster's ride setter: it hands the ride to the car that enters, ignores what has no ride
// (the AI car, a loose piece of glass) and leaves a ride under way alone.
#include <gtest/gtest.h>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/PathAnimation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/CoasterRideSetter.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

class CoasterRideSetterTest : public testing::EngineFixture {
protected:
    CoasterRideSetterTest() {
        engine().AddSystem<PhysicsSystem>();
        engine().AddSystem<AnimSystem>();
        setter = &Make("Coaster Trigger").AddComponent<CoasterRideSetter>();
        setter->waypoints = {{0, 5, 10}, {0, 0, 20}};
        setter->ups = {{0, 1, 0}, {0, 1, 0}};
        setter->duration = 4.0f;
    }

    /// A body with a collider; with a path animation when it is a car that can ride.
    Collider& Body(bool rides) {
        SceneObject& object = Make(rides ? "Car" : "Glass");
        object.SetPosition({0, -50, 0});
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        if (rides) object.AddComponent<PathAnimation>();
        return object.AddComponent<BoxCollider>();
    }

    CoasterRideSetter* setter = nullptr;
};

TEST_F(CoasterRideSetterTest, TheCarThatEntersGetsTheRideAndWhatHasNoRideIsIgnored) {
    setter->OnTriggerEnter(Body(false));
    Collider& car = Body(true);
    setter->OnTriggerEnter(car);
    const auto* ride = car.Object().GetComponent<PathAnimation>();
    EXPECT_EQ(ride->waypoints, setter->waypoints);
    EXPECT_EQ(ride->waypointUps, setter->ups);
    EXPECT_EQ(ride->duration, 4.0f);
}

TEST_F(CoasterRideSetterTest, ARideUnderWayIsLeftAlone) {
    Collider& car = Body(true);
    auto* ride = car.Object().GetComponent<PathAnimation>();
    ride->waypoints = {{5, 0, 0}, {10, 0, 0}};
    ride->duration = 9.0f;
    ride->Play();
    setter->OnTriggerEnter(car);
    EXPECT_EQ(ride->waypoints, (std::vector<glm::vec3>{{5, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(ride->duration, 9.0f);
}

}  // namespace
}  // namespace stuntway::game
