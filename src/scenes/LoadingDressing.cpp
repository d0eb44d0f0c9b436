/*
 * Each time the loading panel is activated, puts up the current era's picture and moves on to the
 * next tip.
 */
#include "scenes/LoadingDressing.h"

#include <string>

#include "core/GameAssets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scenes/EraPicture.h"
#include "scenes/UiKit.h"

namespace stuntway::game {

void LoadingDressing::OnActivate() {
    if (picture) {
        const auto& progress = GameAssets::Of(Engine::Current()).Progress();
        // Without progress the Present era stands in.
        picture->texture = EraPicture(progress ? ui::ThemeFor(progress->currentGameMode) : ThemeId::Present);
    }
    // The counter is static, so the rotation carries on across instances; after tip 5 a count of 6
    // wraps to tip 0.
    if (tip) tip->text = std::string(kTips[nextTip_ % kTips.size()]);
    ++nextTip_;
}

}  // namespace stuntway::game
