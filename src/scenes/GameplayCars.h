#pragma once
// The player cars of the gameplay scene: one car object per car model, each with its
// player-vehicle component, car controller, body, effects and engine sound.
#include <vector>

#include "platform/vehicle/CarSettings.h"
#include "track/CarCatalog.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

struct GameplayArt;

/// The controller's tuning of a car of the list. The engine starts switched off (the start
/// signal turns it on).
CarSettings CarSettingsFor(const CarSpec& car);

/// Builds every car of `catalog`, inactive, under `parent`; `autopilot` gives each one the
/// autopilot driver.
std::vector<SceneObject*> BuildPlayerCars(const CarCatalog& catalog, const GameplayArt& art,
                                          SceneObject& parent, bool autopilot);

}  // namespace stuntway::game
