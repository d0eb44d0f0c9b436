#pragma once
// The "VehicleSelection" scene.
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildVehicleSelectionScene(Scene& scene);

}  // namespace stuntway::game
