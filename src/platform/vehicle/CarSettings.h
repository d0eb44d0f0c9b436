#pragma once
// Tuning of a car, filled with designated initialisers where a car model differs from the
// defaults (a mid-size car of 1200 kg on four driven wheels).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

struct WheelSettings {
    /// Child object (at any depth) whose transform shows this wheel; empty for none.
    std::string visualName;
    /// Top of the suspension in the car object's local space.
    glm::vec3 position{0.0f};
    float radius = 0.35f;
    bool steered = false;
    bool driven = true;
    bool handbrake = false;
};

struct CarSettings {
    float mass = 1200.0f;
    /// Centre of mass in the car object's local space; a low one keeps the car on its wheels.
    glm::vec3 centerOfMass{0.0f, 0.35f, 0.0f};

    // Engine and gearbox.
    float engineTorque = 350.0f;  // N·m at the top of the curve
    float maxEngineRpm = 8000.0f;
    float idleEngineRpm = 1000.0f;
    std::vector<float> gearRatios{3.3f, 2.2f, 1.6f, 1.2f, 0.95f};
    float finalDrive = 3.4f;
    float topSpeedKmh = 160.0f;
    float reverseTopSpeedKmh = 30.0f;
    float reverseForce = 6000.0f;  // N at the wheels
    /// How fast a car above its top speed on the ground is brought down to it.
    float overSpeedDeceleration = 6.0f;  // m/s²

    // Brakes.
    float brakeForce = 14000.0f;       // N, all wheels together
    float handbrakeForce = 9000.0f;    // N, the handbrake wheels together
    float rollingResistance = 250.0f;  // N while coasting
    float holdBrakeForce = 9000.0f;    // N when standing with no input

    // Steering: the angle shrinks with speed.
    float maxSteerDegrees = 35.0f;
    float highSpeedSteerDegrees = 8.0f;
    float steerSpeedDegrees = 160.0f;  // per second

    // Grip and suspension.
    float grip = 1.8f;  // friction coefficient of the tyres
    float handbrakeGripFactor = 0.55f;
    float rollInfluence = 0.1f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 22.0f;  // per unit of mass
    float dampingCompression = 2.3f;
    float dampingRelaxation = 4.4f;
    float maxSuspensionTravel = 0.3f;
    float antiRollStiffness = 22000.0f;  // N per metre of difference across an axle

    // Attitude in the air, so that a car off a ramp lands on its wheels.
    float groundAngularDrag = 0.05f;
    float airAngularDrag = 1.5f;
    float airUprightRate = 1.5f;  // 1/s² per radian of tilt

    // Nitro.
    float nitroDrainPerSecond = 20.0f;
    float nitroRefillPerSecond = 4.0f;
    float nitroTorqueFactor = 1.6f;
    float nitroTopSpeedFactor = 1.15f;

    float maxEngineVolume = 1.0f;

    std::vector<WheelSettings> wheels{
        {.visualName = "WheelFL", .position = {-0.8f, 0.6f, 1.35f}, .steered = true},
        {.visualName = "WheelFR", .position = {0.8f, 0.6f, 1.35f}, .steered = true},
        {.visualName = "WheelRL", .position = {-0.8f, 0.6f, -1.35f}, .handbrake = true},
        {.visualName = "WheelRR", .position = {0.8f, 0.6f, -1.35f}, .handbrake = true},
    };
};

}  // namespace stuntway
