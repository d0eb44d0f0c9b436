#include "scenes/CarModel.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace stuntway::game {

glm::vec3 CarBodySize(const std::string& body) {
    if (body == "truck" || body == "pickup") return {2.0f, 0.9f, 4.8f};
    if (body == "buggy") return {1.8f, 0.6f, 3.6f};
    if (body == "hatch") return {1.75f, 0.7f, 3.8f};
    if (body == "wedge" || body == "arrow") return {1.9f, 0.55f, 4.4f};
    return {1.8f, 0.7f, 4.3f};
}

void AddCarBodyMeshes(SceneObject& car, const CarSpec& model) {
    const glm::vec3 size = CarBodySize(model.look.body);
    auto paint = Material::Make(ShaderKind::Lit, glm::vec4(model.look.color, 1.0f), model.name + " paint");
    auto trim = Material::Make(ShaderKind::Lit, glm::vec4(model.look.trim, 1.0f), model.name + " trim");
    SceneObject& body = SceneObject::Create("Body", &car);
    body.SetLocalPosition({0.0f, 0.45f + size.y / 2.0f, 0.0f});
    body.AddComponent<MeshRenderer>(MeshBuilder::Box(size), paint);
    SceneObject& cabin = SceneObject::Create("Cabin", &car);
    const bool wedge = model.look.body == "wedge" || model.look.body == "arrow";
    const glm::vec3 cabinSize{size.x * 0.85f, wedge ? 0.45f : 0.6f,
                              size.z * (model.look.body == "pickup" ? 0.35f : 0.5f)};
    cabin.SetLocalPosition({0.0f, 0.45f + size.y + cabinSize.y / 2.0f, -0.1f * size.z});
    cabin.AddComponent<MeshRenderer>(wedge ? MeshBuilder::Wedge(cabinSize) : MeshBuilder::Box(cabinSize),
                                     trim);
}

void AddCarWheels(SceneObject& car, const CarSettings& settings, const std::shared_ptr<Material>& tyre) {
    for (const WheelSettings& wheel : settings.wheels) {
        SceneObject& object = SceneObject::Create(wheel.visualName, &car);
        object.SetLocalPosition(wheel.position - glm::vec3(0.0f, settings.suspensionRestLength, 0.0f));
        SceneObject& rim = SceneObject::Create("Tyre", &object);
        rim.SetLocalEuler({0.0f, 0.0f, 90.0f});
        rim.AddComponent<MeshRenderer>(MeshBuilder::Cylinder(wheel.radius, 0.3f, 10), tyre);
    }
}

}  // namespace stuntway::game
