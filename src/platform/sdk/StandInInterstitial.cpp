/*
 * Shows a loaded interstitial once on the shared full-screen overlay: Load fills the load state,
 * and Show uses it up and opens the overlay.
 */
#include "platform/sdk/StandInInterstitial.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace stuntway {

StandInInterstitial::StandInInterstitial(StandInAdParts parts, std::string unitId)
    : parts_(parts), unitId_(std::move(unitId)) {}

void StandInInterstitial::Load(const AdRequest&) {
    load_.Start(parts_.loader, unitId_);
}

void StandInInterstitial::Show() {
    if (!load_.IsLoaded()) {
        Log().warn("ads: interstitial '{}' shown before it loaded", unitId_);
        return;
    }
    if (parts_.overlay.IsOpen()) {
        Log().warn("ads: interstitial '{}' not shown: another advert is on screen", unitId_);
        return;
    }
    // Used up only after both checks, so a refused Show keeps the advert for a later try.
    load_.Consume();
    PostWhileAlive(token_, [this] { Opened.Raise(); });
    // The token is held weakly because the overlay may outlive this object; a strong copy would
    // keep `this` looking alive.
    FullScreenCallbacks callbacks{
        .closed = [this,
                   token = std::weak_ptr<int>(token_)] { PostWhileAlive(token, [this] { Closed.Raise(); }); },
    };
    (void)parts_.overlay.Open(FullScreenKind::Interstitial, unitId_,
                              parts_.settings.interstitialCloseDelaySeconds, std::move(callbacks),
                              Time::RealNow());
}

}  // namespace stuntway
