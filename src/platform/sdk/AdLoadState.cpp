/*
 * Ties one advert's flags to the outcome the loader hands back. Both flags are settled before the
 * callback or a queued event runs, so a listener may start the next load at once.
 */
#include "platform/sdk/AdLoadState.h"

#include "platform/engine/Time.h"

namespace stuntway {

void AdLoadState::Start(AdLoader& loader, const std::string& unitId, std::function<void()> filled) {
    if (loading_) return;
    loading_ = true;
    // The token goes along as owner, so the captured `this` is not used once the token has
    // expired.
    loader.Start(unitId, Time::RealNow(), token_,
                 [this, filled = std::move(filled)](const std::optional<std::string>& failure) {
                     loading_ = false;
                     ready_ = !failure;
                     if (failure) {
                         PostWhileAlive(token_, [this, message = *failure] { failed_.Raise(message); });
                         return;
                     }
                     if (filled) filled();
                     PostWhileAlive(token_, [this] { loaded_.Raise(); });
                 });
}

}  // namespace stuntway
