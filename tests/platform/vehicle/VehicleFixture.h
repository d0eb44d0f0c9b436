#pragma once
// A headless engine with physics, a flat road (top at y = 0) and a car builder.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"

namespace stuntway::testing {

class VehicleFixture : public EngineFixture {
protected:
    VehicleFixture() : physics_(engine().AddSystem<PhysicsSystem>()) {}

    /// A triangle mesh like a track's: ray casts against boxes hundreds of metres long lose
    /// precision in Bullet, so long roads are meshes.
    SceneObject& Road() {
        SceneObject& road = Make("Road");
        road.AddComponent<MeshCollider>().SetMesh(
            {{-200, 0, -1000}, {200, 0, -1000}, {200, 0, 1000}, {-200, 0, 1000}}, {0, 2, 1, 0, 3, 2});
        return road;
    }

    /// A car driven through SetInput, with its shell on a child and a visual per wheel.
    CarController& Car(glm::vec3 position, CarSettings settings = {}, glm::quat rotation = {1, 0, 0, 0}) {
        SceneObject& car = Make("Car");
        car.SetTag("Player");
        car.SetPositionAndRotation(position, rotation);
        car.AddComponent<Rigidbody>();
        SceneObject& shell = Make("Shell", &car);
        shell.SetLocalPosition({0, 0.75f, 0});
        shell.AddComponent<BoxCollider>().SetSize({1.8f, 0.9f, 4.2f});
        for (const WheelSettings& w : settings.wheels) Make(w.visualName, &car);
        auto& controller = car.AddComponent<CarController>(std::move(settings));
        controller.SetUsePlayerControls(false);
        return controller;
    }

    static DrivingInput Gas(float throttle = 1.0f) { return {.throttle = throttle}; }

    PhysicsSystem& physics_;
};

}  // namespace stuntway::testing
