#pragma once
// The "TrackEditor" scene: the player's own track in 3D with the palette of every segment kind,
// the selected segment's values, the checker's messages, the look, and the ways to test-drive,
// save, publish and share it. Reached from the main menu ("Track editor") and from "My tracks".
#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildTrackEditorScene(Scene& scene);

}  // namespace stuntway::game
