/*
 * Fills the progress asset through the save store, which Instance makes if needed.
 */
#include "core/PreloadScene.h"

#include "core/SaveManager.h"

namespace stuntway::game {

void PreloadScene::OnFirstFrame() {
    if (auto* store = SaveManager::Instance()) store->LoadProgress();
}

}  // namespace stuntway::game
