#pragma once
// The object trees of the named prefabs that need more than one component.
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

/// The loading screen on `root`: a canvas above every screen whose first child is the hidden
/// loading panel with its progress bar.
void BuildLoadingScreen(SceneObject& root);

/// The notice that progress cannot be saved on `root`: a canvas above the loading screen whose
/// first child is the hidden banner with the message.
void BuildSaveFailureNotice(SceneObject& root);

}  // namespace stuntway::game
