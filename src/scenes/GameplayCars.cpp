/*
 * Turns each car model of the catalog into a complete, inactive player car. BuildPlayerCars calls
 * BuildCar per model, which derives the controller settings from the tuning and body size, then
 * adds the meshes, physics, player components, effects and sounds. Body size runs through all of
 * it: wheels, collision box, fins and emitters are placed from it, so a new body needs only a
 * correct size to fit. Effects are child objects of the car, and the components that switch them
 * receive pointers to them.
 */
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
#include "scenes/CarEffects.h"
#include "scenes/CarModel.h"
#include "scenes/GameplayArt.h"
#include "track/Autopilot.h"
#include "track/CarEngineSound.h"
#include "track/CarSoundEffects.h"
#include "track/PlayerData.h"
#include "track/VehicleSpeed.h"

namespace stuntway::game {
namespace {

// Play-on-activate is set before the active state, so an effect created inactive begins to emit
// when it is switched on. The position also picks the direction: anything behind the car's origin
// (negative z) is turned to face backwards, the rest faces forwards.
SceneObject& AddEffect(SceneObject& car, const char* name, const ParticleSettings& settings, glm::vec3 at,
                       bool active) {
    SceneObject& effect = SceneObject::Create(name, &car);
    effect.SetLocalPosition(at);
    // Emitters blow along their forward axis: exhausts and flames backwards out of the car.
    if (at.z < 0.0f) effect.SetLocalEuler({0.0f, 180.0f, 0.0f});
    auto& particles = effect.AddComponent<ParticleSystem>(settings);
    particles.SetPlayOnActivate(true);
    effect.SetActive(active);
    return effect;
}

// Stunt fins that fold out of the car's flanks for the length of a scripted jump.
SceneObject& AddJumpWings(SceneObject& car, const GameplayArt& art, glm::vec3 size) {
    SceneObject& wings = SceneObject::Create("Jump Wings", &car);
    const auto fin = MeshBuilder::Box({0.9f, 0.08f, size.z * 0.45f});
    // One fin mesh serves both sides, and the sign mirrors its position and tilt. For a car 2.0
    // wide the centre lies at 1.4; with half a fin of 0.45 it spans 0.95 to 1.85 before tilting,
    // so its root sits 0.05 inside the flank and no gap shows.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& part = SceneObject::Create("Fin", &wings);
        part.SetLocalPosition({side * (size.x / 2.0f + 0.4f), 0.9f, -size.z * 0.1f});
        part.SetLocalEuler({0.0f, 0.0f, side * -12.0f});
        part.AddComponent<MeshRenderer>(fin, art.carTrim);
    }
    wings.SetActive(false);
    return wings;
}

SceneObject& AddEffect(SceneObject& car, const char* name, ParticlePreset preset, glm::vec3 at, bool active) {
    return AddEffect(car, name, ParticleSettings::FromPreset(preset), at, active);
}

/// Exhaust that fits the car's world: a light haze in town, sooty smoke in the ruins, a
/// glowing ion trail in the future.
ParticleSettings ExhaustOf(GameSetting mode) {
    // Every mode starts from the preset and changes only what differs, so the present keeps the
    // preset as it is.
    ParticleSettings s = ParticleSettings::FromPreset(ParticlePreset::Exhaust);
    switch (mode) {
        case GameSetting::present: break;
        case GameSetting::PostApocalyptic:
            s.startColor = {0.18f, 0.15f, 0.12f, 0.65f};
            s.endColor = {0.3f, 0.25f, 0.2f, 0.0f};
            s.endSize = 1.1f;
            break;
        case GameSetting::future:
            s.startColor = {0.2f, 0.9f, 1.0f, 0.8f};
            s.endColor = {0.7f, 0.2f, 1.0f, 0.0f};
            s.startSize = 0.12f;
            s.endSize = 0.3f;
            s.gravity = glm::vec3(0.0f);
            s.additive = true;
            break;
    }
    return s;
}

/// The nitro's flame: short, hot and fast, blue at the nozzle.
ParticleSettings NitroFlame() {
    // At 90 particles a second living 0.22 seconds, about 20 are alive at once, well under the cap
    // of 80.
    return {.emissionRate = 90.0f, .lifetime = 0.22f, .speed = 9.0f, .speedJitter = 0.3f, .spreadDegrees = 8.0f,
            .startSize = 0.32f, .endSize = 0.08f, .startColor = {0.5f, 0.7f, 1.0f, 0.9f},
            .endColor = {1.0f, 0.45f, 0.05f, 0.0f}, .additive = true, .maxParticles = 80};
}

void AddEffects(SceneObject& car, const GameplayArt& art, PlayerData& data, VehicleSpeed& speed, glm::vec3 size,
                GameSetting mode) {
    data.speedEffect =
        &AddEffect(car, "Speed Effect", ParticlePreset::SpeedLines, {0.0f, 1.0f, size.z / 2.0f}, false);
    data.exhaustEffects.push_back(&AddEffect(car, "Exhaust L", ExhaustOf(mode), {-0.5f, 0.5f, -size.z / 2.0f}, false));
    data.exhaustEffects.push_back(&AddEffect(car, "Exhaust R", ExhaustOf(mode), {0.5f, 0.5f, -size.z / 2.0f}, false));
    auto& effects = car.AddComponent<CarEffects>();
    effects.nitroFlame = &AddEffect(car, "Nitro Flame", NitroFlame(), {0.0f, 0.55f, -size.z / 2.0f - 0.1f}, false);
    // Made without AddEffect: this object is neither switched off nor set to play on activation
    // here, and it stays at the car's origin until something moves it.
    SceneObject& sparks = SceneObject::Create("Sparks", &car);
    effects.sparks = &sparks.AddComponent<ParticleSystem>(ParticlePreset::Sparks);
    data.trails = &AddEffect(car, "Trails", ParticlePreset::SpeedLines, {0.0f, 0.6f, -size.z / 2.0f}, false);
    data.vehicleComponents.push_back(&AddJumpWings(car, art, size));
    SceneObject& particles = SceneObject::Create("Speed Particles", &car);
    particles.SetLocalPosition({0.0f, 1.2f, size.z});
    particles.AddComponent<ParticleSystem>(ParticlePreset::SpeedLines);
    speed.speedPrefab = &particles;
}

SceneObject& BuildCar(const CarSpec& model, const GameplayArt& art, SceneObject& parent, bool autopilot) {
    // The same settings feed the wheels, the body's mass and the controller, so the visible wheels
    // and the simulated ones agree.
    const CarSettings settings = CarSettingsFor(model);
    const glm::vec3 size = CarBodySize(model.look.body);
    SceneObject& car = SceneObject::Create(fmt::format("Player Car {} {}", model.number, model.name), &parent);
    car.SetTag("Player");
    // Switched off before the components go on, so the engine sound, which plays on activation,
    // waits until this car is activated.
    car.SetActive(false);
    AddCarBodyMeshes(car, model);
    AddCarWheels(car, settings, art.tyre);
    car.AddComponent<Rigidbody>().SetMass(settings.mass);
    auto& box = car.AddComponent<BoxCollider>();
    // The box is 0.5 taller than the body and its underside stays 0.45 above the car's origin,
    // clear of the ground for the wheels. With a body height of 1.2 it is 1.7 tall, centred at
    // 1.3, and reaches from 0.45 to 2.15.
    box.SetSize({size.x, size.y + 0.5f, size.z});
    box.SetCenter({0.0f, 0.45f + (size.y + 0.5f) / 2.0f, 0.0f});
    car.AddComponent<CarController>(settings);
    auto& data = car.AddComponent<PlayerData>();
    data.vehicleId = model.number;
    auto& speed = car.AddComponent<VehicleSpeed>();
    AddEffects(car, art, data, speed, size, model.mode);
    // Carries the car through a roller-coaster ride; each coaster gives it its own.
    car.AddComponent<PathAnimation>();
    auto& engine = car.AddComponent<AudioSource>();
    engine.SetLoop(true);
    engine.playOnActivate = true;
    car.AddComponent<CarEngineSound>();
    auto& effects = car.AddComponent<CarSoundEffects>();
    // Wind and rail sounds get their own child objects, apart from the looping engine source on
    // the car itself.
    effects.windSource = &SceneObject::Create("Wind Sound", &car).AddComponent<AudioSource>();
    effects.railSource = &SceneObject::Create("Rail Sound", &car).AddComponent<AudioSource>();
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
    // Rebound is damped 1.8 times as hard as compression: a tuning value of 2.0 gives 3.6.
    settings.dampingRelaxation = t.suspensionDamping * 1.8f;
    settings.maxSuspensionTravel = t.suspensionTravel;
    // Scaling with mass gives light and heavy cars the same braking per unit of mass; a mass of
    // 1200 yields 13200.
    settings.brakeForce = t.mass * 11.0f;
    // Switched off until the start signal.
    settings.maxEngineRpm = 100.0f;
    settings.idleEngineRpm = 10.0f;
    // Wheels are inset 0.1 from the sides and 0.75 from the ends, so a body of 2.0 by 4.5 puts
    // them at 0.9 across and 1.5 along.
    const float x = size.x / 2.0f - 0.1f;
    const float z = size.z / 2.0f - 0.75f;
    // A three-wheeler steers on a twin tyre under its nose.
    const float frontX = car.look.body == "tuktuk" ? 0.11f : x;
    // The default positions serve only to tell the corners apart: the signs of x and z are kept
    // and the distances replaced. Positive z is the front, where a tuktuk's pair closes up to 0.11
    // either side of the middle. Height is left at its default.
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
    // The result keeps the catalog's order, so an index into the catalog is also an index into
    // this list. The list holds plain pointers to objects created under the parent.
    for (const CarSpec& model : catalog.cars) cars.push_back(&BuildCar(model, art, parent, autopilot));
    return cars;
}

}  // namespace stuntway::game
