#include "scenes/MainMenuScene.h"

#include "scenes/ScaffoldScreen.h"

namespace stuntway::game {

void BuildMainMenuScene(Scene&) {
    BuildScaffoldScreen("Main Menu", {{"Play", ThroughLoadingScreen("ModeSelection")}});
}

}  // namespace stuntway::game
