#pragma once
// The look of a player car, shared by the gameplay scene and the garage stage: the painted body
// and cabin of its body style, and a tyre at each wheel.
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
/// The body and cabin meshes of `model`, as children of `car`.
void AddCarBodyMeshes(SceneObject& car, const CarSpec& model);
/// A tyre of `tyre` at each wheel of `settings`, as children of `car` named after the wheels.
void AddCarWheels(SceneObject& car, const CarSettings& settings, const std::shared_ptr<Material>& tyre);

}  // namespace stuntway::game
