#pragma once
// The game's tunes, written down as songs for RenderSong.
#include "platform/audio/Song.h"

namespace stuntway::synth {

Song MainMenuSong();
Song PresentModeSong();
Song PostApocalypticModeSong();
Song FutureModeSong();
Song LevelCompleteSong();
Song LevelFailSong();

}  // namespace stuntway::synth
