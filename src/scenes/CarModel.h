#pragma once
// The look of a car, shared by the gameplay scene, the garage stage and the AI cars: the
// painted body of its body style (bonnet, cabin with windows, bumpers, lights, a spoiler, bed,
// roll cage or canopy where the style has one) and a rimmed tyre at each wheel.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/vehicle/CarSettings.h"
#include "track/CarCatalog.h"

namespace stuntway {
class Material;
class SceneObject;
}  // namespace stuntway

namespace stuntway::game {

/// Outer size of a body style: width, height of the lower body, length.
glm::vec3 CarBodySize(const std::string& body);
/// The glossy paint of `look`, named after the car.
std::shared_ptr<Material> MakeCarPaint(const CarLook& look, const std::string& name);
/// The body meshes of `model`, as children of `car`, in a paint of its own.
void AddCarBodyMeshes(SceneObject& car, const CarSpec& model);
/// The body meshes of `look` painted with `paint` (an AI car's shared paint), as children of `car`.
void AddCarBodyMeshes(SceneObject& car, const CarLook& look, const std::string& name,
                      const std::shared_ptr<Material>& paint);
/// A tyre of `tyre` on a rim at each wheel of `settings`, as children of `car` named after the
/// wheels. Wheels close to the middle (a three-wheeler's twin front tyre) get narrow tyres.
void AddCarWheels(SceneObject& car, const CarSettings& settings, const std::shared_ptr<Material>& tyre);

}  // namespace stuntway::game
