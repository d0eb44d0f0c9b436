// The advertising controller on a network the test drives: its start-up, the stored switch of
// the top banner, the interstitials' replacement, and which offer a watched video pays.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/engine/StoredSettings.h"
#include "services/RewardedVideo.h"

namespace stuntway::game {
namespace {

using test::AdsWorld;
using test::ProbeOffer;

// Tests the controller from its start-up to the payment of a reward, with a new AdsWorld for each
// case so that no controller or network record carries over. A test prepares settings or fields,
// calls Start, which runs the controller's first frame, and then plays the network's part: FillAll
// or Fill loads adverts, and raised events report what the player did. The checks read the
// network's records, the controller's flags and the shared latch isRewarded. Anything the start-up
// depends on has to be set before Start returns.
TEST(AdsManagerTest, TheStartUpAsksForEveryAdvertWithTheUnitsOfItsModeAndTestingAsksForNoLiveOne) {
    for (const bool testingMode : {false, true}) {
        AdsWorld run;
        // The callback runs after the component is added but before the first frame, so
        // TestingMode is in place when the start-up picks its units.
        AdsManager& ads = run.Start(true, [testingMode](AdsManager& a) { a.TestingMode = testingMode; });
        const AdUnitIds expected = AdSettings{}.InUse(testingMode);
        auto* top = run.network.Banner(AdPosition::Top);
        auto* rectangle = run.network.Banner(AdPosition::BottomLeft);
        // Ends the test before the lines below would follow a null pointer.
        ASSERT_TRUE(top && rectangle) << testingMode;
        EXPECT_EQ(top->unit, expected.banner);
        EXPECT_EQ(top->size, BannerSize::SmartBanner);
        EXPECT_EQ(top->loads, 1);
        EXPECT_EQ(rectangle->unit, expected.rectangularBanner);
        EXPECT_EQ(rectangle->size, BannerSize::MediumRectangle);
        EXPECT_EQ(run.network.video.unit, expected.rewardedVideo);
        EXPECT_EQ(run.network.video.loads, 1);
        ASSERT_NE(run.network.InterstitialOf(expected.interstitial), nullptr);
        ASSERT_NE(run.network.InterstitialOf(expected.crossPromotion), nullptr);
        EXPECT_EQ(ads.UnitsInUse().crossPromotion, expected.crossPromotion);
        if (testingMode) {
            // With position 0, rfind can match only at the very start, so a result of 0 means that
            // the unit begins with the prefix.
            for (const std::string& unit : {top->unit, rectangle->unit, run.network.video.unit})
                EXPECT_EQ(unit.rfind("test-", 0), 0u) << unit << " is a live unit";
        }
    }
}

// The choice made at start-up holds for the whole run: no request made by hand afterwards may
// reach the network, even when it is reachable again.
TEST(AdsManagerTest, AnOfflineStartStaysWithoutAdvertsWhenTheNetworkComesBack) {
    AdsWorld run;
    AdsManager& ads = run.Start(false);
    run.SetOnline(true);
    // One frame with the network back gives the controller the chance to react by itself before
    // the explicit requests.
    run.RunFrames(1);
    ads.RequestAdmobBanner();
    ads.RequestRectangularBanner();
    ads.RequestAdmobInterstitial();
    ads.RequestAdmobCrossPromotion();
    ads.RequestAdmobRewardBasedVideo();
    ads.ShowBanner();
    ads.showStaticInterstitial();
    ads.showAdmobCrossPromotion();
    ProbeOffer& offer = run.MakeOffer(RewardOffer::LevelUnlock);
    offer.Ask();
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    EXPECT_TRUE(ads.isLevelUnlockReward) << "the offer keeps its flag";
    EXPECT_TRUE(run.network.banners.empty());
    EXPECT_TRUE(run.network.interstitials.empty());
    EXPECT_EQ(run.network.video.loads, 0);
    // Raises the reports of a watched video although none was ever loaded, and the waiting offer
    // must still earn nothing.
    run.network.video.WatchToTheEnd();
    EXPECT_EQ(offer.granted, 0);
}

TEST(AdsManagerTest, StoredShowAdsTwoKeepsOnlyTheTopBannerAway) {
    struct Row {
        int showAds;
        bool topBanner;
    };
    for (const Row row : {Row{0, true}, Row{1, true}, Row{2, false}, Row{3, true}}) {
        AdsWorld run;
        // Stored before Start, because the banner is requested, or left out, in the controller's
        // first frame.
        StoredSettings::Main().SetInt(AdsManager::kShowAdsKey, row.showAds);
        AdsManager& ads = run.Start(true);
        EXPECT_EQ(run.network.Banner(AdPosition::Top) != nullptr, row.topBanner) << row.showAds;
        ASSERT_NE(run.network.Banner(AdPosition::BottomLeft), nullptr) << row.showAds;
        EXPECT_EQ(run.network.video.loads, 1) << row.showAds;
        EXPECT_NE(run.network.InterstitialOf(ads.UnitsInUse().interstitial), nullptr) << row.showAds;
        // The rectangle alone is hidden all the same.
        run.network.FillAll();
        ads.HideBannerRectangular();
        EXPECT_FALSE(run.network.Banner(AdPosition::BottomLeft)->Visible()) << row.showAds;
    }
}

TEST(AdsManagerTest, ALaterCopyGoesAndTheFirstOutlivesTheScene) {
    AdsWorld run;
    AdsManager& first = run.Start(true);
    const std::size_t banners = run.network.banners.size();
    // The first controller is still alive here, so this second one has to remove itself and its
    // object and leave the instance as it was.
    run.Make("Copy").AddComponent<AdsManager>();
    run.RunFrames(2);
    EXPECT_EQ(SceneObject::Find("Copy"), nullptr);
    EXPECT_EQ(AdsManager::instance.Get(), &first);
    EXPECT_EQ(run.network.banners.size(), banners) << "the copy asked for nothing";
    // Loading another scene drops the objects of the old one, so finding the controller afterwards
    // shows that it is kept across scenes.
    run.ChangeScene("Other");
    EXPECT_EQ(AdsManager::instance.Get(), &first);
    EXPECT_NE(SceneObject::Find("Ads Manager"), nullptr);
}

TEST(AdsManagerTest, EachShownInterstitialIsReplacedAtOnceAndNothingShowsUnloaded) {
    struct Row {
        const char* name;
        std::function<void(AdsManager&)> show;
        bool crossPromotion;
        // Whether a call with nothing loaded still makes a new request. Only the static variant
        // does, so its count rises by 1 where the others stay at 0.
        bool asksEvenUnloaded;
    };
    const std::vector<Row> rows{
        {"interstitial", [](AdsManager& a) { a.ApplyMediationAlgoForInterstitials(); }, false, false},
        {"static", [](AdsManager& a) { a.showStaticInterstitial(); }, false, true},
        {"cross-promotion", [](AdsManager& a) { a.showAdmobCrossPromotion(); }, true, false},
    };
    for (const Row& row : rows) {
        AdsWorld run;
        AdsManager& ads = run.Start(true);
        const std::string unit =
            row.crossPromotion ? ads.UnitsInUse().crossPromotion : ads.UnitsInUse().interstitial;
        // Counted after the start-up, which has already made its own interstitials, so the
        // difference holds only what the show call made.
        const int made = run.network.interstitialsMade;
        row.show(ads);
        EXPECT_TRUE(run.network.interstitialsShown.empty()) << row.name;
        EXPECT_EQ(run.network.interstitialsMade - made, row.asksEvenUnloaded ? 1 : 0) << row.name;

        run.network.FillAll();
        const int before = run.network.interstitialsMade;
        row.show(ads);
        // Compares the whole list, so a second advert or one of the wrong unit fails as well.
        EXPECT_EQ(run.network.interstitialsShown, std::vector<std::string>{unit}) << row.name;
        EXPECT_EQ(run.network.interstitialsMade - before, 1) << row.name << ": the next one is asked for";
        ASSERT_NE(run.network.InterstitialOf(unit), nullptr) << row.name;
        // The shown advert has been replaced by now, so this is the new one, which must have been
        // asked to load exactly once.
        EXPECT_EQ(run.network.InterstitialOf(unit)->loads, 1) << row.name;
    }
}

TEST(AdsManagerTest, BannersShowOnlyOnceThePlugInsAreReadyAndHideWhenAsked) {
    for (const bool ready : {false, true}) {
        AdsWorld run;
        AdsManager& ads = run.Start(true);
        run.network.FillAll();
        ads.HideBanner();
        ads.HideBannerRectangular();
        // Set after the start-up and after hiding, so the value affects only the two show calls
        // below.
        PluginsInitialization::isPluginInitialized = ready;
        ads.ShowBanner();
        ads.ShowRectangularBanner();
        EXPECT_EQ(run.network.Banner(AdPosition::Top)->Visible(), ready);
        EXPECT_EQ(run.network.Banner(AdPosition::BottomLeft)->Visible(), ready);
    }
}

// One row: what happens between the offers' requests and the network's reports, and who is
// paid. Offers: 0 the level unlock, 1 the generic offer (the real component), 2 the garage.
struct PayCase {
    const char* name;
    // Acts out the row. In the vector, o[0] is the level unlock and o[1] the garage; the generic
    // offer is the third argument.
    std::function<void(AdsWorld&, std::vector<ProbeOffer*>&, RewardedVideo&)> play;
    std::vector<int> granted;      // per probe offer
    // Ask opens the latch by setting it to false and a payment closes it, so true at the end means
    // that somebody was paid after the last request.
    bool latchClosed;              // isRewarded afterwards
    std::vector<bool> flagsAfter;  // level unlock, generic, garage
};

TEST(AdsManagerTest, AWatchedVideoPaysTheOfferThatAskedForItOnce) {
    const std::vector<PayCase> cases{
        {"two reward reports for one video",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo&) {
             // With the video loaded beforehand, Ask shows it at once. The first report pays and
             // closes the latch, so a second one reaching Give would add nothing and the count
             // stays at 1.
             f.network.video.Fill();
             o[0]->Ask();
             f.network.video.WatchToTheEnd();
             f.network.video.Rewarded.Raise({});
         },
         {1, 0},
         true,
         {false, false, false}},
        {"a level unlock whose video was not loaded, then the generic offer's watched video",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo& generic) {
             // Nothing is loaded yet, so this only leaves the level unlock's flag behind. The
             // generic offer's later request must clear it, or the wrong offer would be paid. The
             // generic offer has no counter, so its payment shows only in the closed latch.
             o[0]->Ask();
             f.network.video.Fill();
             generic.showRewardedVideo();
             f.network.video.WatchToTheEnd();
         },
         {0, 0},
         true,
         {false, false, false}},
        {"a flag left from the scene before",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo&) {
             o[0]->Ask();
             f.ChangeScene("Other");
             f.network.video.Fill();
             // Made in the new scene and so not among the row's two probes, which is why its
             // payment is checked here and the row still expects {0, 0}.
             ProbeOffer& garage = f.MakeOffer(RewardOffer::VehicleSelectionEarnCash);
             garage.Ask();
             f.network.video.WatchToTheEnd();
             EXPECT_EQ(garage.granted, 1);
         },
         {0, 0},
         true,
         {false, false, false}},
        {"the offer's scene goes while its video plays",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo&) {
             f.network.video.Fill();
             o[1]->Ask();
             f.network.video.Opening.Raise();
             // The asker is destroyed between the opening and the reward, so the report finds
             // nobody to pay: the latch stays open, yet the flag is cleared.
             f.ChangeScene("Other");
             f.network.video.Rewarded.Raise({});
         },
         {0, 0},
         false,
         {false, false, false}},
        {"closed before the end",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo&) {
             f.network.video.Fill();
             o[1]->Ask();
             f.network.video.Opening.Raise();
             // Closed without a reward report, so the garage is not paid, its flag stays set and
             // the latch stays open.
             f.network.video.Closed.Raise();
         },
         {0, 0},
         false,
         {false, false, true}},
        {"a second offer while a video is on screen",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo&) {
             f.network.video.Fill();
             o[0]->Ask();
             f.network.video.Opening.Raise();
             f.network.video.Fill();
             // A second video is loaded, but the first is still on screen, so this request only
             // sets the garage's flag. The reward that follows belongs to the level unlock, giving
             // {1, 0} with the garage's flag still set.
             o[1]->Ask();
             EXPECT_EQ(f.network.video.shows, 1) << "no second video over the first";
             f.network.video.Rewarded.Raise({});
             f.network.video.Closed.Raise();
         },
         {1, 0},
         true,
         {false, false, true}},
        {"the network gone when asked",
         [](AdsWorld& f, std::vector<ProbeOffer*>& o, RewardedVideo&) {
             f.network.video.Fill();
             // The video is already loaded when the network goes, so being loaded is not enough:
             // the request must count for nothing, and the reports of a full viewing pay nobody.
             f.SetOnline(false);
             o[1]->Ask();
             f.network.video.WatchToTheEnd();
         },
         {0, 0},
         false,
         {false, false, true}},
    };
    for (const PayCase& row : cases) {
        AdsWorld run;
        AdsManager& ads = run.Start(true);
        std::vector<ProbeOffer*> offers{&run.MakeOffer(RewardOffer::LevelUnlock),
                                        &run.MakeOffer(RewardOffer::VehicleSelectionEarnCash)};
        auto& generic = run.Make("Generic Offer").AddComponent<RewardedVideo>();
        // Some rows change the scene, which destroys the probes and leaves the plain pointers
        // dangling. A Ref turns empty instead, so the counts are read through these.
        Ref<ProbeOffer> first = offers[0];
        Ref<ProbeOffer> second = offers[1];
        row.play(run, offers, generic);
        // A destroyed probe counts as 0, so {0, 0} in a row with a scene change says nothing about
        // earlier payments.
        const int firstGranted = first ? first->granted : 0;
        const int secondGranted = second ? second->granted : 0;
        EXPECT_EQ((std::vector<int>{firstGranted, secondGranted}), row.granted) << row.name;
        EXPECT_EQ(PluginsInitialization::isRewarded, row.latchClosed) << row.name;
        EXPECT_EQ(
            (std::vector<bool>{ads.isLevelUnlockReward, ads.isRewardedVideo, ads.isVehicleSelectionEarnCash}),
            row.flagsAfter)
            << row.name;
    }
}

}  // namespace
}  // namespace stuntway::game
