/*
 * Turns catalog entries into AI cars that are complete but at rest. An entry becomes the CarSpec
 * that the shared car builders take; its wheel settings then decide how far the model hangs below
 * the pivot, and body, wheels, collider, agent and driver are added to an inactive object. Agent,
 * driver and wheel spinners are also disabled one by one, so activating the car does not yet set
 * it driving.
 */
#include "scenes/GameplayAiCars.h"

#include <algorithm>

#include "platform/anim/AutoRotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CarModel.h"
#include "scenes/GameplayArt.h"
#include "scenes/GameplayCars.h"
#include "track/AiRoutePlacer.h"
#include "track/CustomVehicleAI.h"

namespace stuntway::game {
namespace {

constexpr float kAcceleration = 6.0f;
constexpr float kStoppingDistance = 1.5f;
constexpr float kTurnRate = 120.0f;

// Fields not set here keep CarSpec's defaults, so a new field that the car builders read must be
// copied here as well.
CarSpec ModelOf(const AiCarSpec& entry) {
    CarSpec model;
    model.number = -1;
    model.mode = entry.mode;
    model.name = entry.name;
    model.tuning = entry.tuning;
    model.look = entry.look;
    return model;
}

// The three-wheeler has one steered wheel in front, in the middle.
CarSettings WheelsOf(const CarSpec& model, bool threeWheeler) {
    CarSettings settings = CarSettingsFor(model);
    // Wheel 0 moves to the centre line and wheel 1 is dropped, leaving the old 0, 2 and 3. This
    // relies on the two front wheels being listed first; a model without exactly four wheels is
    // left as it is.
    if (threeWheeler && settings.wheels.size() == 4) {
        settings.wheels[0].position.x = 0.0f;
        settings.wheels[0].visualName = "WheelF";
        settings.wheels.erase(settings.wheels.begin() + 1);
    }
    return settings;
}

// The shared model makes a paint of the car's own colour; the AI cars wear the level's paint.
void Repaint(SceneObject& model, const std::shared_ptr<Material>& paint) {
    if (!paint) return;
    std::vector<MeshRenderer*> renderers;
    // The flag asks for inactive children too, which is needed because the car is already switched
    // off when this runs.
    model.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers) {
        const auto& material = renderer->SharedMaterial();
        // Paint is recognised by its name's ending, so trim and tyres keep their materials. The
        // renderer is given another material; the old one is not altered.
        if (material && material->Name().ends_with(" paint")) renderer->SetSharedMaterial(paint);
    }
}

}  // namespace

SceneObject& BuildAiCar(const AiCarSpec& entry, const GameplayArt& art, const std::shared_ptr<Material>& paint,
                        SceneObject& parent) {
    const bool tukTuk = entry.tag == CustomVehicleAI::kTukTukTag;
    const CarSpec model = ModelOf(entry);
    const CarSettings settings = WheelsOf(model, tukTuk);
    // The car's pivot stands above its point on the road (the three-wheeler higher still); the
    // model hangs below it so that the wheels touch the road.
    const float standing = kAiCarPivotHeight + (tukTuk ? CustomVehicleAI::kTukTukLift : 0.0f);
    const WheelSettings& wheel = settings.wheels.front();
    // Say the wheel sits at 0.3 with a rest length of 0.2 and a radius of 0.35: its bottom is at
    // -0.25. For a pivot standing 1.0 above the road the model then hangs at -0.75, which puts the
    // wheel's bottom at -1.0, on the road.
    const float wheelBottom = wheel.position.y - settings.suspensionRestLength - wheel.radius;
    const glm::vec3 hang{0.0f, -standing - wheelBottom, 0.0f};

    SceneObject& car = SceneObject::Create("AI Vehicle", &parent);
    car.SetTag(entry.tag);
    car.SetLayer(CustomVehicleAI::kAiCarLayer);
    // Switched off before the components are added, so none of them becomes active half set up.
    car.SetActive(false);
    SceneObject& body = SceneObject::Create("Model", &car);
    body.SetLocalPosition(hang);
    AddCarBodyMeshes(body, model);
    Repaint(body, paint);
    SceneObject& wheels = SceneObject::Create("Wheels", &car);
    wheels.SetLocalPosition(hang);
    AddCarWheels(wheels, settings, art.tyre);
    for (SceneObject* each : wheels.Children()) each->AddComponent<AutoRotation>().SetEnabled(false);

    auto& rigidbody = car.AddComponent<Rigidbody>();
    rigidbody.SetMass(settings.mass);
    rigidbody.SetKinematic(true);
    const glm::vec3 size = CarBodySize(model.look.body);
    auto& box = car.AddComponent<BoxCollider>();
    // The box keeps its underside 0.45 above the model's origin whatever the body's height. A body
    // 1.0 high gives a box 1.5 high centred at 1.2, reaching from 0.45 to 1.95.
    box.SetSize({size.x, size.y + 0.5f, size.z});
    box.SetCenter(hang + glm::vec3(0.0f, 0.45f + (size.y + 0.5f) / 2.0f, 0.0f));

    auto& agent = car.AddComponent<NavAgent>();
    // The catalog's top speed is in km/h: 72 becomes 20 m/s, while 108 would be 30 and is capped
    // at 25.
    agent.speed = std::min(kAiCarSpeed, entry.tuning.topSpeed / 3.6f);
    agent.acceleration = kAcceleration;
    agent.stoppingDistance = kStoppingDistance;
    agent.turnRate = kTurnRate;
    agent.baseOffset = kAiCarPivotHeight;
    agent.SetEnabled(false);
    car.AddComponent<CustomVehicleAI>().SetEnabled(false);
    return car;
}

std::vector<SceneObject*> BuildModeAiCars(const CarCatalog& catalog, GameSetting mode, const GameplayArt& art,
                                          const std::shared_ptr<Material>& paint, SceneObject& parent) {
    std::vector<SceneObject*> cars;
    for (const AiCarSpec& entry : catalog.aiCars) {
        if (entry.mode == mode) cars.push_back(&BuildAiCar(entry, art, paint, parent));
    }
    return cars;
}

}  // namespace stuntway::game
