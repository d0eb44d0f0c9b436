#pragma once
// The one advertising controller of a run: it loads and shows the top banner, the medium
// rectangle, the interstitial, the cross-promotion interstitial and the shared rewarded video
// through the running engine's advertising network, and hands each watched video's reward to
// the offer that asked for it. The first instance survives scene changes; later copies destroy
// themselves. A run that starts without network stays without adverts to its end.
//
// Rewarded offers: an offer calls AskForReward (which raises its flag and lowers every other
// offer's), then ApplyMediationAlgoForRewardedVideos. The video shown belongs to the offer that
// asked last before it was shown, and its one reward goes to that offer's receiver alone, if
// the receiver still exists; a flag left up by an offer whose video never played takes nothing.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Rect2D.h"
#include "platform/sdk/AdSettings.h"

namespace stuntway {
class AdNetwork;
class BannerView;
class Interstitial;
class RewardedVideo;
struct AdReward;
}  // namespace stuntway

namespace stuntway::game {

/// The five rewarded offers, in the order of their flags.
enum class RewardOffer { VehicleSelectionEarnCash, LevelUnlock, DoubleReward, AnotherChance, RewardedVideo };
/// The offer's name as the trace writes it: the enumerator's own.
std::string_view RewardOfferName(RewardOffer offer);

class AdsManager : public Component {
public:
    /// The stored integer that, at kNoTopBanner, keeps the top banner from being made.
    static constexpr std::string_view kShowAdsKey = "ShowAds";
    static constexpr int kNoTopBanner = 2;

    /// The live controller.
    static inline Ref<AdsManager> instance;

    /// Testing identifiers in place of the production ones.
    bool TestingMode = false;
    /// Production identifiers. The app's own is never passed to the network.
    std::string AdmobAPPID = AdSettings{}.production.app;
    std::string AdmobBannerID1 = AdSettings{}.production.banner;
    std::string AdmobRectangularBanner = AdSettings{}.production.rectangularBanner;
    std::string AdmobInterstitialID1 = AdSettings{}.production.interstitial;
    std::string AdmobCrossPromotionID = AdSettings{}.production.crossPromotion;
    std::string AdmobRewardedVideoID = AdSettings{}.production.rewardedVideo;

    /// Each up while its offer waits for a video; set by AskForReward, cleared by the offer's
    /// receiver or by a newer offer's request.
    bool isLevelUnlockReward = false;
    bool isDoubleReward = false;
    bool isAnotherChanceReward = false;
    bool isRewardedVideo = false;
    bool isVehicleSelectionEarnCash = false;

    AdsManager();
    ~AdsManager() override;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void RequestAdmobBanner();
    void RequestRectangularBanner();
    void RequestAdmobInterstitial();
    void RequestAdmobCrossPromotion();
    void RequestAdmobRewardBasedVideo();

    void ShowBanner();
    void ShowRectangularBanner();
    void HideBanner();
    void HideBannerRectangular();
    void showAdmobInterstitial();
    /// The interstitial the game's screens show.
    void ApplyMediationAlgoForInterstitials() { showAdmobInterstitial(); }
    /// Shows the interstitial if one is loaded and asks for the next one either way.
    void showStaticInterstitial();
    void showAdmobCrossPromotion();
    void showAdmobRewardedVideo() { (void)ApplyMediationAlgoForRewardedVideos(); }
    /// Shows the rewarded video for the offer that asked last; false without network, without
    /// a loaded video, or while a video is on screen.
    bool ApplyMediationAlgoForRewardedVideos();
    bool isRewardedVideoAvailable() const;
    /// Listens for the rewarded video's reward (again).
    void AppendDelegates();

    /// `offer` waits for the next video: its flag goes up and every other flag down. When the
    /// video shown next is watched to the end, `giveReward` runs once, unless `receiver` is gone
    /// by then.
    void AskForReward(RewardOffer offer, Component& receiver, std::function<void()> giveReward);
    bool& Flag(RewardOffer offer);

    /// The screen areas, in pixels, that the banners drawn now cover on a screen of
    /// `screenSize` pixels; the interface lays itself out in what is left.
    std::vector<Rect2D> CoveredAreas(glm::vec2 screenSize) const;
    /// A full-screen advert of any kind is on screen: what the game shows under it goes unseen.
    bool FullScreenAdvertShown() const;
    /// A rewarded video is on screen, from its show until the network reports it closed: the
    /// offers hold their countdowns meanwhile.
    bool RewardedVideoOnScreen() const { return videoOnScreen_; }
    /// Whether the start-up found the network and requested the adverts.
    bool Started() const { return started_; }
    /// The unit identifiers in use (empty until the start-up).
    const AdUnitIds& UnitsInUse() const { return inUse_; }

private:
    struct RewardClaim {
        RewardOffer offer;
        Ref<Component> receiver;
        std::function<void()> giveReward;
    };

    bool Reachable() const;
    void ChooseUnits();
    void SubscribeVideoEvents();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);

    AdNetwork* network_ = nullptr;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<BannerView> bannerView_RB;
    std::unique_ptr<Interstitial> interstitial;
    std::unique_ptr<Interstitial> interstitial_crossPromotion;
    /// The network's shared video, owned by the network.
    RewardedVideo* rewardBasedVideo = nullptr;

    AdUnitIds testing_ = AdSettings{}.testing;
    /// BannerID, RectangularBannerID, InterstitialID, CrossPomotionID and RewardedID.
    AdUnitIds inUse_;

    bool started_ = false;
    bool videoOnScreen_ = false;
    /// The offer that asked last and has not had a video shown yet.
    std::optional<RewardClaim> asking_;
    /// The offer whose video was shown last, until its reward is handed over.
    std::optional<RewardClaim> watching_;
    std::vector<Subscription> videoEvents_;
    Subscription rewarded_;
    /// What the trace hears of each advert: on screen, closed.
    Subscription bannerTrace_;
    Subscription rectangleTrace_;
    std::vector<Subscription> interstitialTrace_;
    std::vector<Subscription> crossPromotionTrace_;
};

}  // namespace stuntway::game
