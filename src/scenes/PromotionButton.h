#pragma once
// The cross-promotion pieces of the scenes: the long-lived bundle downloader, made by the
// start-up scene, and the promotion button of the main menu.
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

class MainMenu;

/// The downloader with its schedule, wired so that a due check downloads again.
void MakePromotionDownloader();
/// The promotion button on `panel`, hidden until a picture has loaded; `panel` carries the
/// BeaconPlugin, so the button follows the panel being shown and hidden.
void MakePromotionButton(SceneObject& panel, Ref<MainMenu> menu);

}  // namespace stuntway::game
