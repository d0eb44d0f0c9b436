// The roller-coaster trigger on a small world of its own: who starts the ride, the camera
// station, the launch at the end, and the one-shot rule.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "TrackWorld.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/PathAnimation.h"
#include "platform/vehicle/ChaseCamera.h"
#include "track/RollerCosterTrigger.h"

namespace stuntway::game {
namespace {

constexpr glm::vec3 kStart{0.0f, 500.0f, 0.0f};
constexpr glm::vec3 kStation{40.0f, 510.0f, 20.0f};

// Builds car, ride, chase camera and trigger afresh for each test. The tests call OnTriggerEnter
// and OnTriggerExit themselves instead of driving the car into the volume, let time run, and read
// the outcome from the ride and from whether the chase camera has a target.
class RollerCoaster : public testing::TrackWorld {
protected:
    RollerCoaster() {
        engine().AddSystem<AnimSystem>();
        chase = &Make("Car Camera").AddComponent<ChaseCamera>();
        manager->carCamera = chase;
        car = &MakeCar(0, kStart);
        body = car->GetComponent<Rigidbody>();
        body->SetUseGravity(true);
        ride = &car->AddComponent<PathAnimation>();
        // Up to 8 m above the start, then back to its height 40 m ahead. Over 2 s this puts the
        // car near the top after 1 s, which the check for more than 6 m of height relies on.
        ride->waypoints = {kStart + glm::vec3(0, 8, 20), kStart + glm::vec3(0, 0, 40)};
        ride->duration = 2.0f;
        chase->SetTarget(car->GetComponent<CarController>());
        SceneObject& object = Make("Coaster Trigger");
        coaster = &object.AddComponent<RollerCosterTrigger>();
        SceneObject& station = Make("Coaster Camera", &object);
        station.SetPosition(kStation);
        coaster->camPosition = &station;
        RunFrames(1);
    }

    Collider& CarCollider() { return *car->GetComponent<Collider>(); }

    // Filled by the constructor with objects made in the world; nothing here deletes them.
    ChaseCamera* chase = nullptr;
    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    PathAnimation* ride = nullptr;
    RollerCosterTrigger* coaster = nullptr;
};

TEST_F(RollerCoaster, TheCarRidesItsPathWatchedFromTheStationThenLeavesAt30MetresASecond) {
    // Enters at 25 m/s so that a car merely keeping its own speed would miss the launch speed by
    // far more than the 0.5 allowed.
    body->SetVelocity({0.0f, 0.0f, 25.0f});
    coaster->OnTriggerEnter(CarCollider());
    EXPECT_TRUE(ride->IsPlaying());
    EXPECT_EQ(chase->Target(), nullptr);
    EXPECT_EQ(chase->Object().Position(), kStation);
    RunFor(1.0);
    EXPECT_GT(car->Position().y, kStart.y + 6.0f);
    // Held still on the rails: neither gravity nor speed of its own while it is carried.
    EXPECT_FALSE(body->UsesGravity());
    EXPECT_EQ(glm::length(body->Velocity()), 0.0f);
    const glm::vec3 toCar = glm::normalize(car->Position() - kStation);
    EXPECT_GT(glm::dot(chase->Object().Forward(), toCar), 0.99f);
    EXPECT_EQ(chase->Target(), nullptr);
    // 1.0 + 1.05 = 2.05 s, just past the 2 s ride, so the launch is read before driving or gravity
    // can change it much.
    RunFor(1.05);
    EXPECT_EQ(chase->Target(), car->GetComponent<CarController>());
    // Speed along the nose proves the direction; the length below alone would also pass for a
    // launch sideways.
    EXPECT_NEAR(glm::dot(body->Velocity(), car->Forward()), RollerCosterTrigger::kLaunchSpeed, 0.5f);
    EXPECT_NEAR(glm::length(body->Velocity()), RollerCosterTrigger::kLaunchSpeed, 0.5f);
    EXPECT_TRUE(body->UsesGravity());
}

TEST_F(RollerCoaster, AKnockOnTheRailsDuringTheRideDoesNotAddToTheLaunch) {
    coaster->OnTriggerEnter(CarCollider());
    RunFor(1.0);
    // Brushing the rails mid-ride leaves the body some speed of its own.
    body->SetVelocity({3.0f, -6.0f, 12.0f});
    ASSERT_TRUE(RunUntil([this] { return chase->Target() != nullptr; }, 120));
    const glm::vec3 v = body->Velocity();
    // Compares whole vectors: the knock is about 13.7 m/s long, so any real part of it left in the
    // launch breaks the 0.5 limit.
    EXPECT_LT(glm::distance(v, car->Forward() * RollerCosterTrigger::kLaunchSpeed), 0.5f)
        << v.x << ", " << v.y << ", " << v.z;
}

TEST_F(RollerCoaster, OnceTheRideIsOverTheTriggerLeavesTheChaseCameraToAimAsItDoes) {
    coaster->OnTriggerEnter(CarCollider());
    ASSERT_TRUE(RunUntil([this] { return chase->Target() != nullptr; }, 300));
    // The car stands where the ride left it while the chase camera settles behind it.
    body->SetKinematic(true);
    RunFor(3.0);
    const glm::vec3 look = car->Position() + chase->views[0].lookAt;
    const glm::vec3 toLook = glm::normalize(look - chase->Object().Position());
    // 0.9999 allows about 0.8 degrees off the aim, against about 8 degrees for the 0.99 used
    // during the ride.
    EXPECT_GT(glm::dot(chase->Object().Forward(), toLook), 0.9999f);
}

enum class Before { Nothing, RideLessEntry, SomethingLeft, TheRideItself };

struct BeforeCase {
    const char* what;
    Before before;
    bool fires;
};

// RollerCoaster is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CoasterBeforeTable : public RollerCoaster, public ::testing::WithParamInterface<BeforeCase> {};

TEST_P(CoasterBeforeTable, WhatCameBeforeDecidesWhetherTheCarRides) {
    const BeforeCase& c = GetParam();
    Collider& other = Body("AiControlled");
    switch (c.before) {
        case Before::Nothing:
            break;
        case Before::RideLessEntry:
            coaster->OnTriggerEnter(other);
            break;
        // Unlike an entry without a ride, an exit uses up the one shot, even when it is not the
        // car that leaves.
        case Before::SomethingLeft:
            coaster->OnTriggerEnter(other);
            coaster->OnTriggerExit(other);
            break;
        case Before::TheRideItself:
            coaster->OnTriggerEnter(CarCollider());
            // Outlasts the 2 s ride, so IsPlaying is false again before the second entry and can
            // only turn true through a new start.
            RunFor(2.5);
            car->SetPosition(kStart);
            break;
    }
    coaster->OnTriggerEnter(CarCollider());
    EXPECT_EQ(ride->IsPlaying(), c.fires) << c.what;
    EXPECT_EQ(chase->Target() == nullptr, c.fires) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    RollerCoaster, CoasterBeforeTable,
    ::testing::Values(BeforeCase{"the car arrives first", Before::Nothing, true},
                      BeforeCase{"a collider without a ride entered first", Before::RideLessEntry, true},
                      BeforeCase{"some other collider has left the volume", Before::SomethingLeft, false},
                      BeforeCase{"the car has ridden it once", Before::TheRideItself, false}));

}  // namespace
}  // namespace stuntway::game
