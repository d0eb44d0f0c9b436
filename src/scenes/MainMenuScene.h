#pragma once
// The "MainMenu" scene.
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildMainMenuScene(Scene& scene);

}  // namespace stuntway::game
