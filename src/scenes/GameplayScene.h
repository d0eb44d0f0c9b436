#pragma once
// The "Gameplay" scene.
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildGameplayScene(Scene& scene);

}  // namespace stuntway::game
