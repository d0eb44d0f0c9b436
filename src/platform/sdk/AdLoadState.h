#pragma once
// The load state of one stand-in advert: at most one load under way, a filled one ready to
// show, and the advert's loaded / failed events raised through the main-thread queue.
#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/sdk/StandInAdParts.h"

namespace stuntway {

class AdLoadState {
public:
    /// The advert's events; both belong to the advert that owns this state and `token`.
    AdLoadState(const AdToken& token, Event<>& loaded, Event<const std::string&>& failed)
        : token_(token), loaded_(loaded), failed_(failed) {}

    /// Starts a load of `unitId` unless one is under way; `filled` runs (unqueued) when it
    /// fills, before the loaded event is queued.
    void Start(AdLoader& loader, const std::string& unitId, std::function<void()> filled = {});
    bool IsLoading() const { return loading_; }
    bool IsLoaded() const { return ready_; }
    /// The loaded advert is being shown: the next show needs a new load.
    void Consume() { ready_ = false; }

private:
    const AdToken& token_;
    Event<>& loaded_;
    Event<const std::string&>& failed_;
    bool loading_ = false;
    bool ready_ = false;
};

}  // namespace stuntway
