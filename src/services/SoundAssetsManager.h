#pragma once
// The shared asset of the game's eleven sound clips. Screens take their clips from it and hand
// them to the audio manager. A slot may be empty: playing an empty clip plays nothing.
#include "platform/audio/AudioClip.h"

namespace stuntway::game {

struct SoundAssetsManager {
    ClipPtr buttonPress;
    ClipPtr mainMenu;
    ClipPtr presentMode;
    ClipPtr retroMode;
    ClipPtr futureMode;
    ClipPtr levelComplete;
    ClipPtr levelCompleteEffects;
    ClipPtr levelFail;
    ClipPtr brakeSound;
    ClipPtr mirrorBreak;
    ClipPtr coinsSfx;
};

}  // namespace stuntway::game
