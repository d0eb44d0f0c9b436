/*
 * Takes each advert from request to screen and passes rewards on. OnFirstFrame finds the network,
 * fixes the unit identifiers and makes the first requests; until it has set started_, the Request
 * methods return at once. Showing an interstitial or the rewarded video is followed by a request
 * for the next one. An offer's claim waits in asking_, moves to watching_ when its video is shown,
 * and is used up when the reward is reported.
 */
#include "services/AdsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/BannerLayer.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/Interstitial.h"
#include "services/NetworkReachable.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {

std::string_view RewardOfferName(RewardOffer offer) {
    switch (offer) {
        case RewardOffer::VehicleSelectionEarnCash:
            return "VehicleSelectionEarnCash";
        case RewardOffer::LevelUnlock:
            return "LevelUnlock";
        case RewardOffer::DoubleReward:
            return "DoubleReward";
        case RewardOffer::AnotherChance:
            return "AnotherChance";
        case RewardOffer::RewardedVideo:
            // This case leaves the switch for the return below, which also catches a value outside
            // the enumeration. With no default label, compilers can warn about an enumerator that
            // was added but not handled.
            break;
    }
    return "RewardedVideo";
}

namespace {

// The trace sees each advert come on screen and go. A full-screen advert says so itself; a
// banner shows once loaded and then whenever it is shown again, until it is hidden.
std::vector<Subscription> TraceShowing(Interstitial& advert, std::string_view kind) {
    // The handlers keep `kind` as a view, so it must outlive them; the callers pass string
    // literals, which do.
    std::vector<Subscription> events;
    events.push_back(advert.Opened.Subscribe([kind] { TraceEvent("AdShown", {kind}); }));
    events.push_back(advert.Closed.Subscribe([kind] { TraceEvent("AdClosed", {kind}); }));
    return events;
}

// The handler holds the banner by reference, so the subscription must not fire once the banner is
// gone. A banner that finishes loading while hidden writes nothing.
Subscription TraceShowing(BannerView& banner, std::string_view kind) {
    return banner.Loaded.Subscribe([&banner, kind] {
        if (banner.OnScreen()) TraceEvent("AdShown", {kind});
    });
}

// Comparing the state before and after means a second show of a visible banner is not traced
// again. A banner still off screen after Show is left to the Loaded handler.
void ShowBannerTraced(BannerView& banner, std::string_view kind) {
    const bool was = banner.OnScreen();
    banner.Show();
    if (!was && banner.OnScreen()) TraceEvent("AdShown", {kind});
}

void HideBannerTraced(BannerView& banner, std::string_view kind) {
    const bool was = banner.OnScreen();
    banner.Hide();
    if (was && !banner.OnScreen()) TraceEvent("AdClosed", {kind});
}

}  // namespace

// Defined here rather than in the header, which only declares BannerView and Interstitial:
// destroying a unique_ptr needs the complete type.
AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

// The first instance claims the static slot and is kept across scenes; a later copy finds the slot
// taken and destroys its own object before it can set anything up.
void AdsManager::OnCreate() {
    if (instance && instance.Get() != this) {
        Destroy(Object());
        return;
    }
    instance = Self<AdsManager>();
    Object().MarkPersistent();
}

// Subscriptions are dropped before the adverts they watch, since some handlers hold this
// controller or a banner by reference. The rewarded video is not reset, as the network owns it.
void AdsManager::OnDestroy() {
    // The adverts go before the network that lends them their parts.
    videoEvents_.clear();
    rewarded_.Release();
    bannerTrace_.Release();
    rectangleTrace_.Release();
    interstitialTrace_.clear();
    crossPromotionTrace_.clear();
    bannerView.reset();
    bannerView_RB.reset();
    interstitial.reset();
    interstitial_crossPromotion.reset();
}

void AdsManager::OnFirstFrame() {
    // A copy rejected by OnCreate stops here if it still reaches its first frame.
    if (instance.Get() != this) return;
    network_ = Engine::Current().GetSystem<AdNetwork>();
    if (!network_) {
        Log().warn("AdsManager: no advertising network; no adverts in this run");
        return;
    }
    // Without network now, the run stays without adverts even if the network comes back.
    if (!Reachable()) return;
    // Must be set before the requests below, which do nothing without it. ChooseUnits must also
    // come first, because they read inUse_, and the video pointer must be set before its events
    // are subscribed.
    started_ = true;
    ChooseUnits();
    rewardBasedVideo = &network_->SharedRewardedVideo();
    SubscribeVideoEvents();
    RequestAdmobBanner();
    RequestAdmobRewardBasedVideo();
    // Needed on its own: RequestAdmobBanner ends with the same request, but returns before it when
    // the stored setting bars the top banner.
    RequestAdmobInterstitial();
    RequestAdmobCrossPromotion();
    RequestRectangularBanner();
}

bool AdsManager::Reachable() const {
    return NetworkReachable();
}

// Fills inUse_, the only identifiers the requests read. Changing the public fields after this has
// run therefore has no effect on later adverts.
void AdsManager::ChooseUnits() {
    if (TestingMode) {
        // Test adverts only, rewarded videos included: a testing build never asks for live ones.
        AdmobAPPID = testing_.app;
        AdmobBannerID1 = testing_.banner;
        AdmobInterstitialID1 = testing_.interstitial;
        AdmobRewardedVideoID = testing_.rewardedVideo;
        inUse_ = testing_;
        return;
    }
    inUse_ = AdUnitIds{.app = AdmobAPPID,
                       .banner = AdmobBannerID1,
                       .rectangularBanner = AdmobRectangularBanner,
                       .interstitial = AdmobInterstitialID1,
                       .crossPromotion = AdmobCrossPromotionID,
                       .rewardedVideo = AdmobRewardedVideoID};
}

void AdsManager::SubscribeVideoEvents() {
    RewardedVideo& video = *rewardBasedVideo;
    videoEvents_.push_back(
        video.Loaded.Subscribe([] { Log().info("HandleRewardBasedVideoLoaded event received"); }));
    videoEvents_.push_back(video.FailedToLoad.Subscribe([](const std::string& message) {
        Log().info("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
    }));
    videoEvents_.push_back(video.Opening.Subscribe([this] {
        videoOnScreen_ = true;
        TraceEvent("AdShown", {"RewardedVideo"});
        Log().info("HandleRewardBasedVideoOpened event received");
    }));
    videoEvents_.push_back(
        video.Started.Subscribe([] { Log().info("HandleRewardBasedVideoStarted event received"); }));
    // The reward subscription is kept in rewarded_, apart from the others, so the reward handler
    // can drop and renew it alone.
    AppendDelegates();
    // The only place where videoOnScreen_ goes down; until then no other rewarded video is shown.
    // The claim in watching_ stays, so a reward reported after the closing still finds its offer.
    videoEvents_.push_back(video.Closed.Subscribe([this] {
        videoOnScreen_ = false;
        TraceEvent("AdClosed", {"RewardedVideo"});
        Log().info("HandleRewardBasedVideoClosed event received");
    }));
    videoEvents_.push_back(video.LeftApplication.Subscribe(
        [] { Log().info("HandleRewardBasedVideoLeftApplication event received"); }));
}

void AdsManager::AppendDelegates() {
    if (!rewardBasedVideo) return;
    rewarded_ = rewardBasedVideo->Rewarded.Subscribe(
        [this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
}

void AdsManager::RequestAdmobBanner() {
    if (!started_ || !Reachable()) return;
    // With the stored value at kNoTopBanner the method ends here, without the interstitial request
    // at its end.
    if (StoredSettings::Main().GetInt(kShowAdsKey) == kNoTopBanner) return;
    if (bannerView) bannerView->Destroy();
    bannerView = network_->CreateBanner(inUse_.banner, BannerSize::SmartBanner, AdPosition::Top);
    // Subscribed before Load, so the Loaded event cannot be missed.
    bannerTrace_ = TraceShowing(*bannerView, "Banner");
    bannerView->Load(AdRequest{});
    RequestAdmobInterstitial();
}

void AdsManager::RequestRectangularBanner() {
    if (!started_) return;
    if (bannerView_RB) bannerView_RB->Destroy();
    bannerView_RB =
        network_->CreateBanner(inUse_.rectangularBanner, BannerSize::MediumRectangle, AdPosition::BottomLeft);
    rectangleTrace_ = TraceShowing(*bannerView_RB, "RectangularBanner");
    bannerView_RB->Load(AdRequest{});
}

void AdsManager::RequestAdmobInterstitial() {
    if (!started_ || !Reachable()) return;
    // The assignment destroys the previous interstitial, loaded or not, and its trace
    // subscriptions are replaced on the next line.
    interstitial = network_->CreateInterstitial(inUse_.interstitial);
    interstitialTrace_ = TraceShowing(*interstitial, "Interstitial");
    interstitial->Load(AdRequest{});
}

void AdsManager::RequestAdmobCrossPromotion() {
    if (!started_ || !Reachable()) return;
    interstitial_crossPromotion = network_->CreateInterstitial(inUse_.crossPromotion);
    crossPromotionTrace_ = TraceShowing(*interstitial_crossPromotion, "CrossPromotion");
    interstitial_crossPromotion->Load(AdRequest{});
}

void AdsManager::RequestAdmobRewardBasedVideo() {
    if (!started_ || !Reachable()) return;
    // The started_ check also guards this pointer, which start-up sets before its first request.
    rewardBasedVideo->Load(AdRequest{}, inUse_.rewardedVideo);
}

void AdsManager::ShowBanner() {
    // bannerView stays null when the stored setting barred the banner or start-up found no
    // network.
    if (PluginsInitialization::isPluginInitialized && Reachable() && bannerView) ShowBannerTraced(*bannerView, "Banner");
}

void AdsManager::ShowRectangularBanner() {
    if (PluginsInitialization::isPluginInitialized && Reachable() && bannerView_RB) ShowBannerTraced(*bannerView_RB, "RectangularBanner");
}

void AdsManager::HideBanner() {
    if (Reachable() && bannerView) HideBannerTraced(*bannerView, "Banner");
}

bool AdsManager::FullScreenAdvertShown() const {
    return network_ && network_->IsAdvertShown();
}

// Gives zero to two rectangles: a banner that was never made or is hidden adds none.
std::vector<Rect2D> AdsManager::CoveredAreas(glm::vec2 screenSize) const {
    std::vector<Rect2D> areas;
    for (const BannerView* banner : {bannerView.get(), bannerView_RB.get()})
        if (banner && banner->OnScreen()) areas.push_back(banner->ScreenArea(screenSize));
    return areas;
}

void AdsManager::HideBannerRectangular() {
    if (Reachable() && bannerView_RB) HideBannerTraced(*bannerView_RB, "RectangularBanner");
}

void AdsManager::showAdmobInterstitial() {
    // Returning before the request leaves an advert that is still loading in place instead of
    // replacing it.
    if (!Reachable() || !interstitial || !interstitial->IsLoaded()) return;
    interstitial->Show();
    RequestAdmobInterstitial();
}

void AdsManager::showStaticInterstitial() {
    if (!Reachable()) return;
    Log().info("STATIC INTERSTITIAL SHOWN");
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    RequestAdmobInterstitial();
}

void AdsManager::showAdmobCrossPromotion() {
    if (!Reachable() || !interstitial_crossPromotion || !interstitial_crossPromotion->IsLoaded()) return;
    interstitial_crossPromotion->Show();
    RequestAdmobCrossPromotion();
}

bool AdsManager::isRewardedVideoAvailable() const {
    return Reachable() && rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

// Moves the waiting claim to the video being shown. If nobody asked, watching_ becomes empty and
// the reward is granted to no one. A refused call leaves asking_ untouched, so the offer can try
// again without asking anew.
bool AdsManager::ApplyMediationAlgoForRewardedVideos() {
    if (!isRewardedVideoAvailable()) return false;
    if (videoOnScreen_) {
        Log().warn("AdsManager: a rewarded video is on screen already; no second one");
        return false;
    }
    // The video belongs to the offer that asked for it, whatever flags other offers left up.
    watching_ = std::move(asking_);
    // A moved-from optional still counts as holding a value, so without this reset the next video
    // would take over an emptied claim.
    asking_.reset();
    // On screen from the show on, not from the network's opening report a frame later: an
    // offer must not run out, give up or ask for an advert in between.
    videoOnScreen_ = true;
    rewardBasedVideo->Show();
    RequestAdmobRewardBasedVideo();
    return true;
}

// Returns a reference so that callers can both read and change the flag of an offer.
bool& AdsManager::Flag(RewardOffer offer) {
    switch (offer) {
        case RewardOffer::VehicleSelectionEarnCash:
            return isVehicleSelectionEarnCash;
        case RewardOffer::LevelUnlock:
            return isLevelUnlockReward;
        case RewardOffer::DoubleReward:
            return isDoubleReward;
        case RewardOffer::AnotherChance:
            return isAnotherChanceReward;
        case RewardOffer::RewardedVideo:
            break;
    }
    return isRewardedVideo;
}

// Asking for DoubleReward, for instance, sets isDoubleReward and clears the other four flags. An
// earlier claim still in asking_ is replaced, but watching_ is not touched, so a video already on
// screen still pays the offer it was shown for.
void AdsManager::AskForReward(RewardOffer offer, Component& receiver, std::function<void()> giveReward) {
    for (RewardOffer other :
         {RewardOffer::VehicleSelectionEarnCash, RewardOffer::LevelUnlock, RewardOffer::DoubleReward,
          RewardOffer::AnotherChance, RewardOffer::RewardedVideo}) {
        Flag(other) = other == offer;
    }
    asking_ = RewardClaim{
        .offer = offer, .receiver = Ref<Component>(receiver), .giveReward = std::move(giveReward)};
}

void AdsManager::HandleRewardBasedVideoRewarded(const AdReward&) {
    // The reward handler stays unsubscribed while it runs, so a receiver cannot re-enter it.
    rewarded_.Release();
    if (!watching_) {
        Log().info("AdsManager: a reward report with no video waiting for it; nothing granted");
    } else {
        // The claim is taken out before the callback runs, so it is paid once, and giveReward may
        // ask for another reward without disturbing it.
        RewardClaim claim = std::move(*watching_);
        watching_.reset();
        TraceEvent("OfferWatched", {RewardOfferName(claim.offer)});
        if (claim.receiver) {
            // The flag is left up here for the receiver to clear.
            claim.giveReward();
        } else {
            // Its scene has gone: nobody is left to take the reward.
            Flag(claim.offer) = false;
        }
    }
    // Reached on every path, including a report with no claim; without it no later reward would be
    // heard.
    AppendDelegates();
}

}  // namespace stuntway::game
