#include "scenes/TopBannerClearance.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"

namespace stuntway::game {

void TopBannerClearance::Apply() {
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    const AdsManager* ads = AdsManager::instance.Get();
    const float inset = ads ? ads->TopBannerHeight() : 0.0f;
    // Pinned to the parent's foot, the rectangle gives up only its top.
    rect->pivot.y = 1.0f;
    rect->anchoredPosition.y = 0.0f;
    rect->sizeDelta.y = -inset;
}

}  // namespace stuntway::game
