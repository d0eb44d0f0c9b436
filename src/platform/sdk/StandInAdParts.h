#pragma once
// What the stand-in network lends its adverts: the loads, the full-screen overlay, the banner
// canvas and the settings, all owned by the network, which outlives its adverts.
#include <functional>
#include <memory>

#include "platform/engine/MainThreadQueue.h"
#include "platform/sdk/AdLoader.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/BannerLayer.h"
#include "platform/sdk/StandInAdSettings.h"

namespace stuntway {

struct StandInAdParts {
    AdLoader& loader;
    AdOverlay& overlay;
    BannerLayer& banners;
    const StandInAdSettings& settings;
};

/// The life of one advert object: queued events check it before they run, so an advert
/// destroyed meanwhile (an interstitial replaced while it shows) hears nothing.
using AdToken = std::shared_ptr<int>;

/// Runs `fn` at the next drain of the main-thread queue, unless `token` has expired by then.
/// Every event of the stand-in goes this way, so events keep their order and never run inside
/// the caller's own call.
inline void PostWhileAlive(std::weak_ptr<int> token, std::function<void()> fn) {
    MainThreadQueue::Main().Post([alive = std::move(token), fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

}  // namespace stuntway
