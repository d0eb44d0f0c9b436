#pragma once
// The named prefabs of the game core: "SaveManager" (and the loading screen once its widgets
// exist), each wired to the engine's shared assets.
#include "platform/engine/Engine.h"

namespace stuntway::game {

void RegisterCorePrefabs(Engine& engine);

}  // namespace stuntway::game
