// Banners of the stand-in network: strips at their positions while loaded and not hidden,
// which never take a press meant for the game.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace stuntway::testing {
namespace {

class Banner : public AdsFixture {
protected:
    // The strip's rectangle on screen, freshly laid out.
    Rect2D StripRect() {
        // Layout is brought up to date here because several tests read the rectangle straight
        // after Hide or Show, with no frame in between. When no strip exists, the default
        // rectangle counts as Empty, which is how the tests recognise an absent banner.
        Ui().UpdateLayout();
        SceneObject* strip = SceneObject::Find("AdBanner");
        if (!strip) return {};
        return strip->GetComponent<RectTransform>()->ScreenRect();
    }
};

TEST_F(Banner, ShowsOnceLoadedUntilHiddenAndGoesWhenDestroyed) {
    auto banner = Network().CreateBanner("test-banner", BannerSize::SmartBanner, AdPosition::Top);
    Record(*banner);
    banner->Load({});
    // Load only starts the request; the strip and the "loaded" event come with the frames that
    // follow.
    EXPECT_TRUE(StripRect().Empty());
    RunFrames(2);
    EXPECT_EQ(events_, std::vector<std::string>{"loaded"});
    EXPECT_EQ(StripRect(), (Rect2D{0.0f, 0.0f, 1920.0f, 90.0f})) << "full width at the top";

    banner->Hide();
    EXPECT_TRUE(StripRect().Empty());
    EXPECT_EQ(SceneObject::Find(BannerLayer::kRootName), nullptr) << "no advert objects while none shows";
    banner->Show();
    EXPECT_FALSE(StripRect().Empty());
    banner->Destroy();
    RunFrames(1);
    EXPECT_TRUE(StripRect().Empty());
    // Destroy is final, unlike Hide: the handle still exists and may be called, but Show no longer
    // brings the strip back.
    banner->Show();
    EXPECT_TRUE(StripRect().Empty()) << "a destroyed banner stays gone";
}

TEST_F(Banner, MediumRectangleSitsBottomLeft) {
    auto banner = Network().CreateBanner("test-banner", BannerSize::MediumRectangle, AdPosition::BottomLeft);
    banner->Load({});
    RunFrames(2);
    // The origin is the top left corner with y running down, so a strip 500 high at the bottom of
    // a 1080 screen starts at y = 580.
    EXPECT_EQ(StripRect(), (Rect2D{0.0f, 1080.0f - 500.0f, 600.0f, 500.0f}));
}

TEST_F(Banner, HiddenBeforeItLoadsItStaysHidden) {
    auto banner = Network().CreateBanner("test-banner", BannerSize::MediumRectangle, AdPosition::BottomLeft);
    banner->Load({});
    // Hide comes while the load is still pending, so the wish has to be remembered and applied
    // when the load completes.
    banner->Hide();
    RunFrames(2);
    EXPECT_TRUE(StripRect().Empty());
}

TEST_F(Banner, OfflineItNeverShows) {
    SetOnline(false);
    auto banner = Network().CreateBanner("test-banner", BannerSize::SmartBanner, AdPosition::Top);
    Record(*banner);
    banner->Load({});
    // An explicit Show cannot make up for a failed load: a banner needs both a finished load and
    // not being hidden.
    banner->Show();
    RunFrames(2);
    EXPECT_EQ(events_, std::vector<std::string>{"failed: network not reachable"});
    EXPECT_TRUE(StripRect().Empty());
}

TEST_F(Banner, APressOnTheStripReachesTheGame) {
    Canvas& game = MakeCanvas("Game");
    int clicks = 0;
    MakeButton("Pause", game.Object(), {0, 0}, {200, 80}).onClick.AddListener([&clicks] { ++clicks; });
    auto banner = Network().CreateBanner("test-banner", BannerSize::SmartBanner, AdPosition::Top);
    banner->Load({});
    RunFrames(2);
    ASSERT_FALSE(StripRect().Empty());
    // The point lies inside both the 200 by 80 button and the 90-high strip above it, so the click
    // arrives only if the strip lets pointers through.
    Tap({100, 40});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Banner, DestroyingTheBannerObjectRemovesItsStrip) {
    auto banner = Network().CreateBanner("test-banner", BannerSize::SmartBanner, AdPosition::Top);
    banner->Load({});
    RunFrames(2);
    // The handle is dropped without calling Destroy first, so its destructor alone has to take the
    // strip away.
    banner.reset();
    RunFrames(1);
    EXPECT_TRUE(StripRect().Empty());
}

// Holds its adverts the way a long-lived advert controller does.
class AdvertOwner : public Component {
public:
    // The adverts are made with the component and owned by it, so they are destroyed whenever the
    // component is, be it by Destroy or by engine shutdown.
    explicit AdvertOwner(AdNetwork& network)
        : banner(network.CreateBanner("test-banner", BannerSize::SmartBanner, AdPosition::Top)),
          interstitial(network.CreateInterstitial("test-interstitial")) {}
    void OnFirstFrame() override {
        banner->Load({});
        interstitial->Load({});
    }
    std::unique_ptr<BannerView> banner;
    std::unique_ptr<Interstitial> interstitial;
};

TEST_F(Banner, AnOwnerInThePersistentSceneShutsDownWithTheEngine) {
    SceneObject& owner = Make("AdsManager");
    owner.AddComponent<AdvertOwner>(Network());
    owner.MarkPersistent();
    RunFrames(2);
    owner.GetComponent<AdvertOwner>()->interstitial->Show();
    RunFrames(1);
    ASSERT_TRUE(Network().IsAdvertShown());
    // The engine goes down while the owner still holds a banner and an interstitial that is on
    // screen. The test passes by getting through this teardown. It must stay the last statement,
    // because Network() refers to a system that the engine owned.
    engine_.reset();
}

TEST_F(Banner, AnOwnerDestroyedMidFrameTakesItsStripAlong) {
    SceneObject& owner = Make("AdsManager");
    owner.AddComponent<AdvertOwner>(Network());
    RunFrames(2);
    ASSERT_FALSE(StripRect().Empty());
    Component::Destroy(owner);
    RunFrames(1);
    EXPECT_TRUE(StripRect().Empty());
}

}  // namespace
}  // namespace stuntway::testing
