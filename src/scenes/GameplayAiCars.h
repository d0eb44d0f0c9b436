#pragma once
// The AI cars of the gameplay scene, as data/cars.json lists them per mode: each an object named
// "AI Vehicle" with the shared car model, a kinematic body (the player's car bumps into it and
// takes damage), its path-finding agent and driver, both off until the race starts, and a
// "Wheels" group whose wheels spin once the race starts.
#include <memory>
#include <vector>

#include "core/GameSetting.h"
#include "track/CarCatalog.h"

namespace stuntway {
class Material;
class SceneObject;
}  // namespace stuntway

namespace stuntway::game {

struct GameplayArt;

/// The agent's top speed (m/s), the same the pause dialogue's resumption sets.
inline constexpr float kAiCarSpeed = 25.0f;

/// One AI car of the catalog `entry`, inactive, under `parent`; its body is painted with the shared `paint`.
SceneObject& BuildAiCar(const AiCarSpec& entry, const GameplayArt& art, const std::shared_ptr<Material>& paint,
                        SceneObject& parent);

/// One inactive AI car of every entry of `mode` in `catalog`, under `parent`.
std::vector<SceneObject*> BuildModeAiCars(const CarCatalog& catalog, GameSetting mode, const GameplayArt& art,
                                          const std::shared_ptr<Material>& paint, SceneObject& parent);

}  // namespace stuntway::game
