#include "scenes/ModeSelectionScene.h"

#include "scenes/ScaffoldScreen.h"

namespace stuntway::game {

void BuildModeSelectionScene(Scene&) {
    BuildScaffoldScreen("Mode Selection", {{"Levels", ThroughLoadingScreen("LevelSelection")}});
}

}  // namespace stuntway::game
