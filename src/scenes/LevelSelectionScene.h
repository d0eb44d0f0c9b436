#pragma once
// The "LevelSelection" scene.
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildLevelSelectionScene(Scene& scene);

}  // namespace stuntway::game
