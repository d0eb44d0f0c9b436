#pragma once
// The clips of what the car goes through, beside the eleven slots of SoundAssetsManager: an
// impact, a landing thump, the wind, a whoosh, the coaster's rail rumble and the respawn cue.
// A slot may be empty (headless runs make no sound): playing an empty clip plays nothing.
#include "platform/audio/AudioClip.h"

namespace stuntway::game {

struct StuntSounds {
    ClipPtr impact;
    ClipPtr landing;
    ClipPtr wind;
    ClipPtr whoosh;
    ClipPtr railRumble;
    ClipPtr respawn;
};

}  // namespace stuntway::game
