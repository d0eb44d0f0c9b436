#pragma once
// Starts the race at once when the scene has no HUD to do it (headless runs and the level
// checker): the AI car, the start signal 0.1 s later and the level countdown, as the HUD's start would
// (the AI car's wheels stand still: nothing shows them).
#include "platform/engine/Component.h"

namespace stuntway::game {

class GameplayRaceStart : public Component {
public:
    void OnFirstFrame() override;
};

}  // namespace stuntway::game
