/*
 * Drives cars in simulated time and checks speeds, angles, reserves and poses against tolerances.
 * A typical test builds a road and a car, sets an input that stays in force until the next
 * SetInput, lets time run and then reads the car. Forward is +z, and the longer drives start far
 * back at negative z. The last test leaves the fixture aside and runs the same drive twice in
 * engines of its own, comparing hashes of the final poses.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/engine/Log.h"
#include "support/PoseHash.h"

namespace stuntway::testing {
namespace {

using CarControllerTest = VehicleFixture;

TEST_F(CarControllerTest, ReachesItsTopSpeedHoldsItAndALowerOneBringsItDown) {
    Road();
    // At 160 km/h, or 44.4 m/s, 20 seconds cover at most about 890 m, so from z -900 this stretch
    // ends short of 0.
    CarController& car = Car({0, 0.3f, -900});
    car.SetInput(Gas());
    RunFor(20.0);
    EXPECT_NEAR(car.SpeedKmh(), 160.0f, 1.5f);
    // SpeedKmh is the length of the whole velocity times 3.6, from m/s to km/h, so it has no sign
    // and reads positive in reverse too.
    EXPECT_FLOAT_EQ(car.SpeedKmh(), glm::length(car.Object().GetComponent<Rigidbody>()->Velocity()) * 3.6f);
    float low = 1e9f;
    float high = 0.0f;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        low = std::min(low, car.SpeedKmh());
        high = std::max(high, car.SpeedKmh());
    }
    EXPECT_GT(low, 157.0f);
    EXPECT_LT(high, 161.0f) << "the top speed really caps";
    car.SetTopSpeedKmh(70.0f);
    RunFor(6.0);
    EXPECT_NEAR(car.SpeedKmh(), 70.0f, 1.5f);
}

TEST_F(CarControllerTest, RevolutionLimitsDecideWhetherTheCarCanDrive) {
    struct Case {
        float maxRpm;
        float idleRpm;
        float minKmh;
        float maxKmh;
    };
    // The rows are a limit too low to move the car, a usable engine that must reach 60 km/h within
    // 6 seconds, and zero limits, which must leave the car standing.
    const Case cases[] = {{100, 10, 0.0f, 1.0f}, {8000, 1000, 60.0f, 1000.0f}, {0, 0, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxRpm);
        Road();
        CarController& car = Car({0, 0.3f, 0});
        car.SetMaxEngineRpm(c.maxRpm);
        car.SetMinEngineRpm(c.idleRpm);
        car.SetInput(Gas());
        RunFor(6.0);
        EXPECT_GE(car.SpeedKmh(), c.minKmh);
        EXPECT_LE(car.SpeedKmh(), c.maxKmh);
        // One percent and one turn of slack: 8000 allows 8081, and 0 allows 1.
        EXPECT_LE(car.EngineRpm(), std::max(c.maxRpm, c.idleRpm) * 1.01f + 1.0f);
        Component::Destroy(car.Object());
        // Each case builds its own road and car, so both are removed and a frame runs before the
        // next pair is built.
        Component::Destroy(*SceneObject::Find("Road"));
        RunFrames(1);
    }
}

TEST_F(CarControllerTest, NitroDrainsWhileBoostingRefillsSlowlyAndPassesTopSpeedALittle) {
    Road();
    CarSettings settings;
    settings.topSpeedKmh = 100.0f;
    CarController& car = Car({0, 0.3f, -900}, settings);
    car.SetInput(Gas());
    RunFor(15.0);
    ASSERT_NEAR(car.SpeedKmh(), 100.0f, 1.5f);
    EXPECT_FLOAT_EQ(car.NitroReserve(), 100.0f);

    car.SetInput({.throttle = 1.0f, .nitro = true});
    RunFor(2.0);
    EXPECT_TRUE(car.Boosting());
    EXPECT_NEAR(car.NitroReserve(), 100.0f - 2.0f * settings.nitroDrainPerSecond, 1.0f);
    EXPECT_GT(car.SpeedKmh(), 103.0f);
    EXPECT_LE(car.SpeedKmh(), 100.0f * settings.nitroTopSpeedFactor + 1.0f);
    // Six seconds of boost in all must empty the reserve; nitro is still asked for, and Boosting
    // turns false because nothing is left.
    RunFor(4.0);
    EXPECT_FLOAT_EQ(car.NitroReserve(), 0.0f);
    EXPECT_FALSE(car.Boosting());

    car.SetInput(Gas());
    RunFor(5.0);
    EXPECT_NEAR(car.NitroReserve(), 5.0f * settings.nitroRefillPerSecond, 0.5f);
    EXPECT_NEAR(car.SpeedKmh(), 100.0f, 1.5f) << "back down to the top speed once the boost ends";
}

TEST_F(CarControllerTest, StandingStillDoesNotJitter) {
    Road();
    CarController& car = Car({0, 0.6f, 0});
    RunFor(3.0);
    const glm::vec3 position = car.Object().Position();
    const glm::quat rotation = car.Object().Rotation();
    EXPECT_EQ(car.WheelsOnGround(), 4);
    RunFor(5.0);
    EXPECT_LT(glm::length(car.Object().Position() - position), 0.005f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 0.99999 allows about half a degree.
    EXPECT_GT(std::abs(glm::dot(car.Object().Rotation(), rotation)), 0.99999f);
    EXPECT_LT(car.SpeedKmh(), 0.05f);
}

TEST_F(CarControllerTest, BrakesStopItAndReverseDrivesBackAtAFewKmh) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    car.SetInput(Gas());
    RunFor(5.0);
    ASSERT_GT(car.SpeedKmh(), 60.0f);
    car.SetInput({.brake = 1.0f});
    RunFor(4.0);
    EXPECT_LT(car.SpeedKmh(), 1.0f);
    // Speed has no sign, so it takes the position to show that the car goes backwards.
    const float z = car.Object().Position().z;
    car.SetInput({.reverse = 1.0f});
    RunFor(5.0);
    EXPECT_LT(car.Object().Position().z, z - 5.0f);
    EXPECT_NEAR(car.SpeedKmh(), car.Settings().reverseTopSpeedKmh, 2.0f);
}

TEST_F(CarControllerTest, HandbrakeSlowsTheCarOnItsRearWheels) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    car.SetInput(Gas());
    RunFor(5.0);
    const float before = car.SpeedKmh();
    // This input replaces the old one, throttle included, so the car slows with the gas off.
    car.SetInput({.handbrake = true});
    RunFor(2.0);
    EXPECT_LT(car.SpeedKmh(), before - 30.0f);
    EXPECT_GT(car.Object().Up().y, 0.98f);
}

TEST_F(CarControllerTest, SteersRightForPositiveInputAndLessAtSpeed) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    car.SetInput({.throttle = 0.4f, .steer = 1.0f});
    RunFor(0.5);
    const float lowSpeedAngle = car.SteerAngleDegrees();
    RunFor(3.0);
    EXPECT_GT(car.Object().Position().x, 1.0f) << "+x is right of +z forward";
    EXPECT_GT(lowSpeedAngle, 0.0f);
    car.SetInput(Gas());
    RunFor(10.0);
    // Full steering is asked for in both readings; the higher speed must bring the smaller wheel
    // angle.
    car.SetInput({.throttle = 1.0f, .steer = 1.0f});
    RunFor(1.0);
    EXPECT_LT(car.SteerAngleDegrees(), lowSpeedAngle);
}

TEST_F(CarControllerTest, EngineVolumeFollowsItsMaximumAndRpmRises) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    RunFor(1.0);
    const float idleRpm = car.EngineRpm();
    EXPECT_FLOAT_EQ(idleRpm, 1000.0f);
    car.SetInput(Gas());
    RunFor(2.0);
    EXPECT_GT(car.EngineRpm(), idleRpm);
    EXPECT_GT(car.EnginePitch(), 0.7f);
    EXPECT_GT(car.EngineVolume(), 0.0f);
    EXPECT_LE(car.EngineVolume(), 1.0f);
    // A maximum of 0 must silence a running engine, and raising it must bring the sound back.
    car.SetMaxEngineVolume(0.0f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(car.EngineVolume(), 0.0f);
    car.SetMaxEngineVolume(0.5f);
    RunFor(0.1);
    EXPECT_GT(car.EngineVolume(), 0.0f);
    EXPECT_LE(car.EngineVolume(), 0.5f);
}

TEST_F(CarControllerTest, LandsUprightWhenDroppedOntoARamp) {
    SceneObject& ramp = Make("Ramp");
    ramp.SetLocalEuler({-20, 0, 0});
    ramp.AddComponent<BoxCollider>().SetSize({20, 1, 60});
    // The box is 1 thick, so moving its centre half a unit against its own up puts the top face
    // through the origin.
    ramp.SetPosition(-0.5f * ramp.Up());
    struct Case {
        const char* name;
        glm::vec3 euler;
    };
    const Case cases[] = {{"level", {0, 0, 0}}, {"tipped sideways", {0, 0, 25}}, {"nose down", {20, 30, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarController& car = Car({0, 4.0f, 0}, {}, glm::quat(glm::radians(c.euler)));
        RunFor(2.0);
        // Measured against the ramp's up: on a 20 degree slope, world up would give about 0.94
        // even for a car that sits right.
        EXPECT_GT(glm::dot(car.Object().Up(), ramp.Up()), 0.97f);
        EXPECT_EQ(car.WheelsOnGround(), 4);
        car.SetInput({.brake = 1.0f});
        RunFor(2.0);
        // The brake is let go here, so the car has to hold on the slope without any input.
        car.SetInput({});
        RunFor(2.0);
        EXPECT_LT(car.SpeedKmh(), 0.5f) << "stopped, it stays on the slope";
        EXPECT_GT(glm::dot(car.Object().Up(), ramp.Up()), 0.97f);
        Component::Destroy(car.Object());
        RunFrames(1);
    }
}

TEST_F(CarControllerTest, LandsOnItsWheelsOffARampAtSpeed) {
    Road();
    SceneObject& ramp = Make("Kicker");
    ramp.SetLocalEuler({-15, 0, 0});
    ramp.AddComponent<BoxCollider>().SetSize({10, 1, 12});
    // The top face is centred at height 1.05. Its half length of 6 drops 6 * sin 15 = 1.55, so the
    // low edge lies about 0.5 below zero and the car meets no step there.
    ramp.SetPosition(glm::vec3(0, 1.05f, 0) - 0.5f * ramp.Up());
    CarController& car = Car({0, 0.3f, -120});
    car.SetInput(Gas());
    RunUntil([&] { return car.Object().Position().z > 10.0f; }, 2000);
    car.SetInput({});
    RunFor(4.0);
    EXPECT_GT(car.Object().Up().y, 0.97f);
    EXPECT_EQ(car.WheelsOnGround(), 4);
}

TEST_F(CarControllerTest, WheelVisualsFollowTheWheels) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    RunFor(2.0);
    SceneObject* front = car.Object().FindChild("WheelFL");
    ASSERT_NE(front, nullptr);
    EXPECT_NEAR(front->Position().y, 0.35f, 0.05f) << "the wheel's centre one radius above the road";
    EXPECT_NEAR(front->Position().x, -0.8f, 0.01f);
    car.SetInput({.throttle = 0.5f, .steer = 1.0f});
    RunFor(0.5);
    // The wheel rolls about its own x axis, so rolling leaves the axle alone and steering gives it
    // a z part; 0.1 is about 6 degrees.
    const glm::vec3 axle = front->Rotation() * glm::vec3(1, 0, 0);
    EXPECT_GT(std::abs(axle.z), 0.1f) << "the steered wheel turns";
}

TEST_F(CarControllerTest, ThreeWheelerDrivesStraightAndStaysUpright) {
    Road();
    CarSettings tukTuk{.mass = 450.0f, .engineTorque = 120.0f, .topSpeedKmh = 70.0f};
    // The front wheel steers but does not drive, so the push to 70 km/h comes from the two rear
    // wheels, which leave driven at its default.
    tukTuk.wheels = {
        {.visualName = "WheelF",
         .position = {0.0f, 0.5f, 1.1f},
         .radius = 0.3f,
         .steered = true,
         .driven = false},
        {.visualName = "WheelRL", .position = {-0.6f, 0.5f, -0.9f}, .radius = 0.3f, .handbrake = true},
        {.visualName = "WheelRR", .position = {0.6f, 0.5f, -0.9f}, .radius = 0.3f, .handbrake = true},
    };
    CarController& car = Car({0, 0.3f, -500}, tukTuk);
    car.SetInput(Gas());
    RunFor(12.0);
    EXPECT_NEAR(car.SpeedKmh(), 70.0f, 2.0f);
    EXPECT_NEAR(car.Object().Position().x, 0.0f, 0.5f);
    EXPECT_GT(car.Object().Up().y, 0.98f);
    EXPECT_EQ(car.WheelsOnGround(), 3);
}

TEST_F(CarControllerTest, KinematicPauseFreezesTheCarAndItDrivesOnAfter) {
    Road();
    CarController& car = Car({0, 0.3f, -500});
    auto& body = *car.Object().GetComponent<Rigidbody>();
    car.SetInput(Gas());
    RunFor(3.0);
    // The gas stays on through the pause, so the position must hold exactly and the car must drive
    // on afterwards without a new input.
    body.SetKinematic(true);
    const glm::vec3 held = car.Object().Position();
    RunFor(2.0);
    EXPECT_EQ(car.Object().Position(), held);
    body.SetKinematic(false);
    RunFor(2.0);
    EXPECT_GT(car.Object().Position().z, held.z + 5.0f);
    EXPECT_FALSE(std::isnan(car.SpeedKmh()));
}

TEST_F(CarControllerTest, MissingBodyIsReportedAndHarmless) {
    LogCapture log;
    SceneObject& o = Make("Bare");
    auto& car = o.AddComponent<CarController>();
    RunFrames(3);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
    EXPECT_FLOAT_EQ(car.SpeedKmh(), 0.0f);
}

// Drives 400 frames and returns the hash of the car's and the crate's poses. The input depends on
// the frame number alone: steering swings by 0.5 either way with a period of about 126 frames, and
// nitro is on for frames 201 to 259. The engine is local, so each call starts with a new one.
std::uint64_t DriveAndHash() {
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    SceneObject& road = SceneObject::Create("Road");
    road.SetPosition({0, -0.5f, 0});
    road.AddComponent<BoxCollider>().SetSize({400, 1, 2000});
    SceneObject& obstacle = SceneObject::Create("Crate");
    obstacle.SetPosition({4, 0.5f, -440});
    obstacle.AddComponent<BoxCollider>();
    obstacle.AddComponent<Rigidbody>().SetMass(20.0f);
    SceneObject& car = SceneObject::Create("Car");
    car.SetPosition({0, 0.3f, -500});
    car.AddComponent<Rigidbody>();
    SceneObject& shell = SceneObject::Create("Shell", &car);
    shell.SetLocalPosition({0, 0.75f, 0});
    shell.AddComponent<BoxCollider>().SetSize({1.8f, 0.9f, 4.2f});
    auto& controller = car.AddComponent<CarController>();
    controller.SetUsePlayerControls(false);
    for (int i = 0; i < 400; ++i) {
        const float t = static_cast<float>(i);
        controller.SetInput(
            {.throttle = 1.0f, .steer = std::sin(t * 0.05f) * 0.5f, .nitro = i > 200 && i < 260});
        engine.RunFrame();
    }
    return PoseHash({&car, &obstacle});
}

// Compares two runs in one process, not a stored hash, so a change to the physics passes as long
// as both runs agree.
TEST(CarDeterminismTest, SameInputsGiveTheSameStateHash) {
    const std::uint64_t first = DriveAndHash();
    EXPECT_EQ(DriveAndHash(), first);
}

}  // namespace
}  // namespace stuntway::testing
