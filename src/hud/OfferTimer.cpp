#include "hud/OfferTimer.h"

#include "hud/HudMath.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"

namespace stuntway::game {

bool OfferVideoOnScreen() {
    const AdsManager* ads = AdsManager::instance.Get();
    return ads && ads->RewardedVideoOnScreen();
}

Routine DrainOfferBar(Ref<Image> bar, float totalSeconds, std::function<bool()> paused) {
    float remaining = totalSeconds;
    for (;;) {
        // The bar is the count's picture: it holds while the video plays, as the count does.
        if ((!paused || !paused()) && !OfferVideoOnScreen()) {
            remaining -= Time::Delta();
            if (bar) bar->SetFillAmount(InverseLerp(0.0f, totalSeconds, remaining));
        }
        co_await NextFrame();
    }
}

}  // namespace stuntway::game
