#pragma once
// The game's scenes and named prefabs, registered on an engine. The build list puts the
// start-up scene "SplashScreen" at position 0 and "MainMenu" at position 1.
#include "platform/engine/Engine.h"

namespace stuntway::game {

/// Registers the six scenes in build order.
void RegisterGameScenes(Engine& engine);
/// Registers the prefabs the game instantiates by name: "SaveManager", "LoadingScreen".
void RegisterGamePrefabs(Engine& engine);

}  // namespace stuntway::game
