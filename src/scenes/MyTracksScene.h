#pragma once
// The "MyTracks" scene, beside the modes: the player's own tracks, each with its best time and
// medal, to play (published ones) or to edit, and a new one to start.
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildMyTracksScene(Scene& scene);

}  // namespace stuntway::game
