#pragma once
// The bridge from the level-start countdown animation to the HUD: the clip's end event calls
// StartMyGame.
#include "platform/engine/Component.h"

namespace stuntway::game {

class AnimationHandler : public Component {
public:
    /// Starts the race on the scene's HUD; without one it logs and does nothing.
    void StartMyGame();
};

}  // namespace stuntway::game
