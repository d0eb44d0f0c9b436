#include "scenes/VehicleSelectionScene.h"

#include "scenes/ScaffoldScreen.h"

namespace stuntway::game {

void BuildVehicleSelectionScene(Scene&) {
    BuildScaffoldScreen("Garage", {{"Start", ThroughLoadingScreen("GamePlay")}});
}

}  // namespace stuntway::game
