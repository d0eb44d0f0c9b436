#pragma once
// What the menus ask of the advertising controller: the reward flags its dispatch reads, the
// rewarded-video request, the cross-promotion advert and the rectangle banner. The controller
// registers itself when it comes to life; until one has, and after it is gone, Current() is
// empty and the menus skip every advert.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway::game {

class AdvertisingController {
public:
    virtual ~AdvertisingController() = default;

    /// The garage's rewarded-cash offer is waiting for its payout.
    bool isVehicleSelectionEarnCash = false;
    /// A level slot's rewarded unlock is waiting for its payout.
    bool isLevelUnlockReward = false;

    /// Asks the network for the shared rewarded video; true when one is shown.
    virtual bool ApplyMediationAlgoForRewardedVideos() = 0;
    /// The cross-promotion advert shown on the way into a level.
    virtual void ShowCrossPromotion() = 0;
    virtual void HideBannerRectangular() = 0;

    /// The live controller, or nullptr while none is registered or its owner is gone.
    static AdvertisingController* Current();
    /// Makes `controller` current for as long as `owner` lives.
    static void Register(Component& owner, AdvertisingController& controller);

private:
    static inline Ref<Component> owner_;
    static inline AdvertisingController* controller_ = nullptr;
};

}  // namespace stuntway::game
