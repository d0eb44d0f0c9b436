#pragma once
// A full-screen advert for one showing: load it, show it once, make a new one for the next.
// Events are raised on the main thread.
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/AdTypes.h"

namespace stuntway {

class Interstitial {
public:
    virtual ~Interstitial() = default;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded advert; without one it is misuse and nothing happens.
    virtual void Show() = 0;

    Event<> Loaded;
    /// Carries the network's reason.
    Event<const std::string&> FailedToLoad;
    Event<> Opened;
    Event<> Closed;
};

}  // namespace stuntway
