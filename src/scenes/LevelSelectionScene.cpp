#include "scenes/LevelSelectionScene.h"

#include "scenes/ScaffoldScreen.h"

namespace stuntway::game {

void BuildLevelSelectionScene(Scene&) {
    BuildScaffoldScreen("Level Selection", {{"Garage", ThroughLoadingScreen("VehicleSelection")}});
}

}  // namespace stuntway::game
