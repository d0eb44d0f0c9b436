/*
 * Sets up the showroom behind the menus and stands a car in it. BuildMenuStage changes the current
 * render settings and creates the camera, light, floor, turntable and back wall in the era's
 * colours, ending with the glowing strips. PlaceStageCar is a separate step that puts a catalogue
 * car at the turntable's height, so a scene can choose the car independently of the theme and
 * framing.
 */
#include "scenes/MenuStage.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/CarModel.h"
#include "scenes/GameplayCars.h"
#include "scenes/VehicleSelectionStageCar.h"
#include "track/CarCatalog.h"

namespace stuntway::game {

namespace {

// A showroom's light: a glowing band along the foot of the back wall and a strip down each side
// of the stage, in the era's accent.
void BuildStageLights(const ColorTheme& theme) {
    // One material serves all three strips, so a change to it shows on each of them.
    auto band = Material::Make(ShaderKind::Emissive, theme.accent);
    band->SetEmissionColor(glm::vec3(theme.accent) * 1.2f);
    SceneObject& strip = SceneObject::Create("Wall Band");
    // The wall's front face is at z = -9 + 0.25 = -8.75; the strip, 0.1 deep, reaches from there
    // to -8.65 and so lies against it without sinking in.
    strip.SetLocalPosition({0.0f, 0.7f, -8.7f});
    strip.AddComponent<MeshRenderer>(MeshBuilder::Box({90.0f, 0.2f, 0.1f}), band);
    for (const float x : {-7.5f, 7.5f}) {
        SceneObject& edge = SceneObject::Create("Floor Strip");
        edge.SetLocalPosition({x, 0.02f, 0.0f});
        edge.AddComponent<MeshRenderer>(MeshBuilder::Box({0.18f, 0.04f, 30.0f}), band);
    }
}

}  // namespace

void BuildMenuStage(ThemeId themeId, const StageFraming& framing) {
    const ColorTheme& theme = ColorTheme::Get(themeId);
    // A reference to the settings in force, so the ambient light and shadows set below replace
    // whatever was there.
    RenderSettings& look = RenderSettings::Current();
    // The constant 0.25 keeps unlit sides visible even when the era's primary colour is very dark.
    look.ambient = glm::vec3(theme.primary) * 0.35f + glm::vec3(0.25f);
    // The car's shadow on the turntable: the shadowed square spans the stage, so its texels are
    // a couple of centimetres and the edge stays crisp.
    look.shadows = {.enabled = true, .resolution = 1024, .extent = 16.0f, .strength = 0.75f};
    SceneObject& cameraObject = SceneObject::Create("Stage Camera");
    cameraObject.SetPosition(framing.position);
    cameraObject.LookAt(framing.target);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(framing.fieldOfView);
    camera.SetClear(CameraClear::Color);
    camera.SetClearColor(glm::vec4(glm::vec3(theme.primary) * 0.16f, 1.0f));
    SceneObject& sun = SceneObject::Create("Stage Light");
    sun.SetLocalEuler({42.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>().SetIntensity(1.1f);

    SceneObject& floor = SceneObject::Create("Stage Floor");
    floor.AddComponent<MeshRenderer>(
        MeshBuilder::Plane({120.0f, 60.0f}),
        Material::Make(ShaderKind::Lit, glm::vec4(glm::vec3(theme.primary) * 0.3f, 1.0f)));
    SceneObject& disc = SceneObject::Create("Turntable");
    // Centred at half its height of 0.2, the disc rests on the floor with its top at 0.2, where
    // PlaceStageCar sets the car. Change both together.
    disc.SetLocalPosition({0.0f, 0.1f, 0.0f});
    disc.AddComponent<MeshRenderer>(
        MeshBuilder::Cylinder(3.6f, 0.2f, 40),
        Material::Make(ShaderKind::Lit, glm::vec4(glm::vec3(theme.secondary) * 0.8f, 1.0f)));
    auto rim = Material::Make(ShaderKind::Emissive, theme.accent);
    rim->SetEmissionColor(glm::vec3(theme.accent) * 1.5f);
    SceneObject& ring = SceneObject::Create("Turntable Rim");
    // Slightly wider than the disc (3.8 against 3.6) and lower, so it shows as a glowing edge
    // around the foot.
    ring.SetLocalPosition({0.0f, 0.05f, 0.0f});
    ring.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(3.8f, 0.12f, 40), rim);
    SceneObject& wall = SceneObject::Create("Back Wall");
    wall.SetLocalPosition({0.0f, 6.0f, -9.0f});
    // A backdrop: its shadow would darken the whole stage and swallow the car's.
    wall.AddComponent<MeshRenderer>(
            MeshBuilder::Box({90.0f, 12.0f, 0.5f}),
            Material::Make(ShaderKind::Lit, glm::vec4(glm::vec3(theme.primary) * 0.22f, 1.0f)))
        .SetCastsShadows(false);
    BuildStageLights(theme);
}

// Returns the car, owned by the scene, or null when the catalogue is empty; callers that use the
// result must allow for that.
SceneObject* PlaceStageCar(int number) {
    const std::vector<CarSpec>& cars = ShippedCars().cars;
    // Has to come first, because the fallback below takes the front of the list.
    if (cars.empty()) return nullptr;
    // Matches the car's own number, not its position in the list.
    const auto found =
        std::find_if(cars.begin(), cars.end(), [number](const CarSpec& car) { return car.number == number; });
    const CarSpec& model = found != cars.end() ? *found : cars.front();
    SceneObject& car = SceneObject::Create("Stage Car");
    car.SetLocalPosition({0.0f, 0.2f, 0.0f});
    AddCarBodyMeshes(car, model);
    AddCarWheels(car, CarSettingsFor(model),
                 Material::Make(ShaderKind::Lit, glm::vec4(0.08f, 0.08f, 0.09f, 1.0f), "stage tyre"));
    // Gives the stage car the name of the model actually shown, which after a fallback is not the
    // one asked for.
    car.AddComponent<VehicleSelectionStageCar>().carName = model.name;
    return &car;
}

}  // namespace stuntway::game
