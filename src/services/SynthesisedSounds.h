#pragma once
// Fills the eleven slots of the sound asset, and the car's stunt sounds, from the clips the
// synthesiser makes at start-up.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "services/SoundAssetsManager.h"
#include "services/StuntSounds.h"

namespace stuntway::game {

/// Puts each clip of `clips` (as the synthesiser names them) into its slot; clips no slot uses
/// are left out, and a slot whose clip is missing stays empty.
SoundAssetsManager SoundAssetsFrom(const std::vector<ClipPtr>& clips);
/// The same for the car's stunt sounds.
StuntSounds StuntSoundsFrom(const std::vector<ClipPtr>& clips);

}  // namespace stuntway::game
