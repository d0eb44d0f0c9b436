#pragma once
#include <string>

#include "platform/sdk/AdLoadState.h"
#include "platform/sdk/Interstitial.h"
#include "platform/sdk/StandInAdParts.h"

namespace stuntway {

/// An interstitial of the stand-in network: shown on the full-screen overlay, closable after
/// the configured delay. The overlay keeps showing when this object is replaced meanwhile.
class StandInInterstitial final : public Interstitial {
public:
    StandInInterstitial(StandInAdParts parts, std::string unitId);

    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return load_.IsLoaded(); }
    void Show() override;

private:
    StandInAdParts parts_;
    std::string unitId_;
    AdToken token_ = std::make_shared<int>();
    AdLoadState load_{token_, Loaded, FailedToLoad};
};

}  // namespace stuntway
