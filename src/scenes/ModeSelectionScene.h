#pragma once
// The "ModeSelection" scene.
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildModeSelectionScene(Scene& scene);

}  // namespace stuntway::game
