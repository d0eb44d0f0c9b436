#pragma once
// Moments of a level run that tools outside the scene (the headless runner, the level
// checker, the benchmark) time themselves by.
#include "platform/engine/Event.h"

namespace stuntway::game {

struct GameplayRunEvents {
    /// The player's car has crossed a finish line (before the level-complete delay).
    static inline Event<> FinishCrossed;
};

}  // namespace stuntway::game
