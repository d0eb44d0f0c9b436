// The scene objects that drive adverts: an interstitial on activation, the top banner shortly
// after a page starts, the medium rectangle while its object is active.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/engine/Time.h"
#include "services/AdTriggers.h"

namespace stuntway::game {
namespace {

using test::AdsWorld;

// Attaches the advert triggers to objects in an AdsWorld and judges them by what the scripted
// network has shown or keeps visible. The first three tests start the controller and call FillAll
// before a trigger acts, so a missing advert is the trigger's choice and not a lack of loaded
// adverts. The last one never calls Start, so its triggers run with no controller.
TEST(AdTriggersTest, AnInterstitialShowsOnActivationOnlyWhenAskedForAndReady) {
    struct Row {
        bool showOnEnable;
        bool pluginsReady;
        int shows;
    };
    for (const Row row : {Row{true, true, 1}, Row{false, true, 0}, Row{true, false, 0}}) {
        AdsWorld run;
        run.Start(true);
        run.network.FillAll();
        PluginsInitialization::isPluginInitialized = row.pluginsReady;
        SceneObject& page = run.Make("Page");
        // The page is inactive while the component is added and ShowOnEnable is set, so the
        // activation below already sees the row's value.
        page.SetActive(false);
        page.AddComponent<ShowAds>().ShowOnEnable = row.showOnEnable;
        page.SetActive(true);
        const std::size_t shows = static_cast<std::size_t>(row.shows);
        EXPECT_EQ(run.network.interstitialsShown.size(), shows) << row.showOnEnable << row.pluginsReady;
        page.SetActive(false);
        EXPECT_EQ(run.network.interstitialsShown.size(), shows) << "nothing on deactivation";
    }
}

TEST(AdTriggersTest, TheTopBannerComesHalfAGameSecondAfterThePageStartsAndNotWhileTimeStands) {
    AdsWorld run;
    AdsManager& ads = run.Start(true);
    run.network.FillAll();
    // Hidden first, so that a visible banner later on can only come from the trigger.
    ads.HideBanner();
    Time::SetScale(0.0f);
    run.Make("Page").AddComponent<showBanner>();
    run.RunFor(3.0);
    EXPECT_FALSE(run.network.Banner(AdPosition::Top)->Visible()) << "scaled time stands still";
    Time::SetScale(1.0f);
    // 0.45 s stays short of the half second, and the further 0.1 s makes 0.55 s, just past it.
    run.RunFor(0.45);
    EXPECT_FALSE(run.network.Banner(AdPosition::Top)->Visible());
    run.RunFor(0.1);
    EXPECT_TRUE(run.network.Banner(AdPosition::Top)->Visible());
}

TEST(AdTriggersTest, TheMediumRectangleShowsWhileItsObjectIsActive) {
    AdsWorld run;
    AdsManager& ads = run.Start(true);
    run.network.FillAll();
    ads.HideBannerRectangular();
    SceneObject& panel = run.Make("Panel");
    panel.SetActive(false);
    panel.AddComponent<ShowRectangularBanner>();
    // Looks the banner up at each call, so every check reads its present state.
    const auto shown = [&] { return run.network.Banner(AdPosition::BottomLeft)->Visible(); };
    EXPECT_FALSE(shown());
    panel.SetActive(true);
    EXPECT_TRUE(shown());
    panel.SetActive(false);
    EXPECT_FALSE(shown());
}

TEST(AdTriggersTest, WithoutAControllerTheTriggersDoNothing) {
    AdsWorld run;
    SceneObject& page = run.Make("Page");
    page.AddComponent<ShowAds>();
    page.AddComponent<showBanner>();
    page.AddComponent<ShowRectangularBanner>();
    run.RunFor(1.0);
    page.SetActive(false);
    EXPECT_TRUE(run.network.banners.empty());
    EXPECT_TRUE(run.network.interstitials.empty());
}

}  // namespace
}  // namespace stuntway::game
