/*
 * Builds two helpers that both start hidden: a see-through copy of a catalog car, and a flat disc
 * that lies between two prepared materials. In each, the component sits on a root that stays
 * active, while the visible child is switched off and handed to the component to show. All the
 * ghost's parts share one material, so a single callback can fade the whole car.
 */
#include "scenes/GameplayRaceAids.h"

#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CarModel.h"
#include "scenes/GameplayCars.h"
#include "track/GhostCar.h"
#include "track/LandingMarker.h"

namespace stuntway::game {

namespace {
constexpr float kDiscRadius = 2.2f;

std::shared_ptr<Material> Translucent(glm::vec4 colour, std::string name, ShaderKind kind = ShaderKind::Unlit) {
    auto material = Material::Make(kind, colour, std::move(name));
    material->SetTransparent(true);
    return material;
}
}  // namespace

void BuildGhostCar(const CarCatalog& catalog, int car) {
    const CarSpec* model = catalog.Car(car);
    if (!model) return;
    SceneObject& ghost = SceneObject::Create("Ghost Car");
    SceneObject& body = SceneObject::Create("Body", &ghost);
    AddCarBodyMeshes(body, *model);
    AddCarWheels(body, CarSettingsFor(*model), nullptr);
    // One pale glass for every part: a ghost shows where the best run was, not its paint job.
    const auto glass = Translucent({0.55f, 0.9f, 1.0f, 0.45f}, "Ghost glass", ShaderKind::Emissive);
    glass->SetEmissionColor({0.2f, 0.45f, 0.55f});
    std::vector<MeshRenderer*> parts;
    // Gathered after the meshes and wheels are in place: a part added later would keep its own
    // paint and cast a shadow.
    body.GetComponentsInChildren<MeshRenderer>(parts, true);
    for (MeshRenderer* part : parts) {
        part->SetSharedMaterial(glass);
        part->SetCastsShadows(false);
    }
    body.SetActive(false);
    auto& component = ghost.AddComponent<GhostCar>();
    component.body = &body;
    // The full colour and glow are copied before any fading, so each call scales from them and not
    // from the last result: `shown` 0.5 gives alpha 0.45 * 0.5 = 0.225 however often it is called.
    const glm::vec4 colour = glass->Color();
    const glm::vec3 glow = glass->EmissionColor();
    component.setShown = [glass, colour, glow](float shown) {
        glass->SetColor({colour.r, colour.g, colour.b, colour.a * shown});
        glass->SetEmissionColor(glow * shown);
    };
}

void BuildLandingMarker() {
    SceneObject& root = SceneObject::Create("Landing Marker");
    auto& marker = root.AddComponent<LandingMarker>();
    SceneObject& disc = SceneObject::Create("Disc", &root);
    auto& renderer = disc.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(kDiscRadius, 0.05f, 24), nullptr);
    renderer.SetCastsShadows(false);
    marker.onRoad = Translucent({0.35f, 1.0f, 0.55f, 0.6f}, "Landing on road");
    marker.offRoad = Translucent({1.0f, 0.2f, 0.15f, 0.7f}, "Landing off road");
    renderer.SetSharedMaterial(marker.onRoad);
    disc.SetActive(false);
    marker.disc = &disc;
}

}  // namespace stuntway::game
