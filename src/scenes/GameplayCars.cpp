#include "scenes/GameplayCars.h"

#include <spdlog/fmt/fmt.h>

#include "platform/anim/PathAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"
#include "scenes/CarModel.h"
#include "scenes/GameplayArt.h"
#include "track/Autopilot.h"
#include "track/CarEngineSound.h"
#include "track/PlayerData.h"
#include "track/VehicleSpeed.h"

namespace stuntway::game {
namespace {

SceneObject& AddEffect(SceneObject& car, const char* name, ParticlePreset preset, glm::vec3 at, bool active) {
    SceneObject& effect = SceneObject::Create(name, &car);
    effect.SetLocalPosition(at);
    auto& particles = effect.AddComponent<ParticleSystem>(preset);
    particles.SetPlayOnActivate(true);
    effect.SetActive(active);
    return effect;
}

// Stunt fins that fold out of the car's flanks for the length of a scripted jump.
SceneObject& AddJumpWings(SceneObject& car, const GameplayArt& art, glm::vec3 size) {
    SceneObject& wings = SceneObject::Create("Jump Wings", &car);
    const auto fin = MeshBuilder::Box({0.9f, 0.08f, size.z * 0.45f});
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& part = SceneObject::Create("Fin", &wings);
        part.SetLocalPosition({side * (size.x / 2.0f + 0.4f), 0.9f, -size.z * 0.1f});
        part.SetLocalEuler({0.0f, 0.0f, side * -12.0f});
        part.AddComponent<MeshRenderer>(fin, art.carTrim);
    }
    wings.SetActive(false);
    return wings;
}

void AddEffects(SceneObject& car, const GameplayArt& art, PlayerData& data, VehicleSpeed& speed,
                glm::vec3 size) {
    data.speedEffect =
        &AddEffect(car, "Speed Effect", ParticlePreset::SpeedLines, {0.0f, 1.0f, size.z / 2.0f}, false);
    data.exhaustEffects.push_back(
        &AddEffect(car, "Exhaust L", ParticlePreset::Exhaust, {-0.5f, 0.5f, -size.z / 2.0f}, false));
    data.exhaustEffects.push_back(
        &AddEffect(car, "Exhaust R", ParticlePreset::Exhaust, {0.5f, 0.5f, -size.z / 2.0f}, false));
    data.trails = &AddEffect(car, "Trails", ParticlePreset::SpeedLines, {0.0f, 0.6f, -size.z / 2.0f}, false);
    data.vehicleComponents.push_back(&AddJumpWings(car, art, size));
    SceneObject& particles = SceneObject::Create("Speed Particles", &car);
    particles.SetLocalPosition({0.0f, 1.2f, size.z});
    particles.AddComponent<ParticleSystem>(ParticlePreset::SpeedLines);
    speed.speedPrefab = &particles;
}

SceneObject& BuildCar(const CarSpec& model, const GameplayArt& art, SceneObject& parent, bool autopilot) {
    const CarSettings settings = CarSettingsFor(model);
    const glm::vec3 size = CarBodySize(model.look.body);
    SceneObject& car = SceneObject::Create(fmt::format("Player Car {} {}", model.number, model.name), &parent);
    car.SetTag("Player");
    car.SetActive(false);
    AddCarBodyMeshes(car, model);
    AddCarWheels(car, settings, art.tyre);
    car.AddComponent<Rigidbody>().SetMass(settings.mass);
    auto& box = car.AddComponent<BoxCollider>();
    box.SetSize({size.x, size.y + 0.5f, size.z});
    box.SetCenter({0.0f, 0.45f + (size.y + 0.5f) / 2.0f, 0.0f});
    car.AddComponent<CarController>(settings);
    auto& data = car.AddComponent<PlayerData>();
    data.vehicleId = model.number;
    auto& speed = car.AddComponent<VehicleSpeed>();
    AddEffects(car, art, data, speed, size);
    // Carries the car through a roller-coaster ride; each coaster gives it its own.
    car.AddComponent<PathAnimation>();
    auto& engine = car.AddComponent<AudioSource>();
    engine.SetLoop(true);
    engine.playOnActivate = true;
    car.AddComponent<CarEngineSound>();
    if (autopilot) car.AddComponent<Autopilot>();
    return car;
}

}  // namespace

CarSettings CarSettingsFor(const CarSpec& car) {
    const CarTuning& t = car.tuning;
    const glm::vec3 size = CarBodySize(car.look.body);
    CarSettings settings;
    settings.mass = t.mass;
    settings.engineTorque = t.engineTorque;
    settings.topSpeedKmh = t.topSpeed;
    settings.maxSteerDegrees = t.steering;
    settings.grip = t.grip;
    settings.suspensionStiffness = t.suspensionStiffness;
    settings.dampingCompression = t.suspensionDamping;
    settings.dampingRelaxation = t.suspensionDamping * 1.8f;
    settings.maxSuspensionTravel = t.suspensionTravel;
    settings.brakeForce = t.mass * 11.0f;
    // Switched off until the start signal.
    settings.maxEngineRpm = 100.0f;
    settings.idleEngineRpm = 10.0f;
    const float x = size.x / 2.0f - 0.1f;
    const float z = size.z / 2.0f - 0.75f;
    // A three-wheeler steers on a twin tyre under its nose.
    const float frontX = car.look.body == "tuktuk" ? 0.11f : x;
    for (WheelSettings& wheel : settings.wheels) {
        const float across = wheel.position.z > 0.0f ? frontX : x;
        wheel.position.x = wheel.position.x < 0.0f ? -across : across;
        wheel.position.z = wheel.position.z < 0.0f ? -z : z;
    }
    return settings;
}

std::vector<SceneObject*> BuildPlayerCars(const CarCatalog& catalog, const GameplayArt& art,
                                          SceneObject& parent, bool autopilot) {
    std::vector<SceneObject*> cars;
    for (const CarSpec& model : catalog.cars) cars.push_back(&BuildCar(model, art, parent, autopilot));
    return cars;
}

}  // namespace stuntway::game
