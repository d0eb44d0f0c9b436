#pragma once
// The network's one shared rewarded video: every load names its unit, and the reward is reported
// only for a video watched to the end. Events are raised on the main thread, in the order
// opening, started, rewarded (when earned), closed.
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/AdTypes.h"

namespace stuntway {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video; without one it is misuse and nothing happens.
    virtual void Show() = 0;

    Event<> Loaded;
    /// Carries the network's reason.
    Event<const std::string&> FailedToLoad;
    Event<> Opening;
    Event<> Started;
    Event<const AdReward&> Rewarded;
    Event<> Closed;
    /// The player followed the advert out of the game.
    Event<> LeftApplication;
};

}  // namespace stuntway
