#include "platform/sdk/StandInAdNetwork.h"

#include "platform/engine/Time.h"
#include "platform/sdk/StandInBannerView.h"
#include "platform/sdk/StandInInterstitial.h"
#include "platform/sdk/StandInRewardedVideo.h"

namespace stuntway {

// Members are initialised in declaration order: the loader needs the checked settings, and the
// rewarded video, declared last, borrows all the others and is destroyed before them.
StandInAdNetwork::StandInAdNetwork(ReachabilitySource reachability, const StandInAdSettings& settings)
    : settings_(settings.Checked()),
      loader_(settings_, std::move(reachability)),
      rewarded_(std::make_unique<StandInRewardedVideo>(Parts())) {}

// Defined here because the header only declares StandInRewardedVideo, and `unique_ptr` needs the
// complete type to delete it.
StandInAdNetwork::~StandInAdNetwork() = default;

StandInAdParts StandInAdNetwork::Parts() {
    return {.loader = loader_, .overlay = overlay_, .banners = banners_, .settings = settings_};
}

void StandInAdNetwork::OnAnimate(double, double) {
    const double now = Time::RealNow();
    loader_.Advance(now);
    overlay_.Advance(now);
}

std::unique_ptr<BannerView> StandInAdNetwork::CreateBanner(std::string unitId, BannerSize size,
                                                           AdPosition position) {
    return std::make_unique<StandInBannerView>(Parts(), std::move(unitId), size, position);
}

std::unique_ptr<Interstitial> StandInAdNetwork::CreateInterstitial(std::string unitId) {
    return std::make_unique<StandInInterstitial>(Parts(), std::move(unitId));
}

RewardedVideo& StandInAdNetwork::SharedRewardedVideo() {
    return *rewarded_;
}

void StandInAdNetwork::Configure(const StandInAdSettings& settings) {
    // Assigned in place, so adverts holding the reference from Parts() see the new values. An
    // advert already on screen keeps its closing time.
    settings_ = settings.Checked();
    loader_.Restart();
}

}  // namespace stuntway
