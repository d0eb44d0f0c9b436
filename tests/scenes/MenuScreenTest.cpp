// The frame every menu screen shares: its content keeps clear of the top advert banner.
#include <vector>

#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/AdvertClearance.h"
#include "scenes/UiKit.h"

namespace stuntway::game {
namespace {

class MenuScreenTest : public test::MenuFixture {
protected:
    // Runs a frame before the layout, so that the screen can react to adverts shown or hidden
    // since the last call, and only then reads where the bar landed.
    float TopBarY(SceneObject& content) {
        RunFrames(1);
        ui_.UpdateLayout();
        return content.FindChild("Top Bar")->GetComponent<RectTransform>()->ScreenRect().y;
    }
    UiSystem& ui_ = engine().AddSystem<UiSystem>();
};

// One screen is followed through three states: no adverts, the top banner, and the banner hidden
// again. The bar must therefore move back up as well as down.
TEST_F(MenuScreenTest, TheTopBarStartsBelowTheTopBannerWhileItShowsAndAtTheTopOtherwise) {
    SceneObject& content = ui::MakeMenuScreen("Choose an Era", ThemeId::Present);
    EXPECT_FLOAT_EQ(TopBarY(content), 0.0f) << "no advertising controller";
    AdsManager& ads = MakeAdverts(true);
    // A menu shows the top banner alone, as the main menu leaves it.
    ads.HideBannerRectangular();
    const auto covered = ads.CoveredAreas({1280.0f, 720.0f});
    // With exactly one covered area, covered[0] can only be the banner that the bar has to clear.
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_NEAR(TopBarY(content), covered[0].Bottom(), 0.5f);
    ads.HideBanner();
    EXPECT_TRUE(ads.CoveredAreas({1280.0f, 720.0f}).empty());
    EXPECT_FLOAT_EQ(TopBarY(content), 0.0f);
}

struct ClearCase {
    const char* what;
    std::vector<Rect2D> covered;
    Rect2D clear;
};

// The largest area wins. With the banner and the box, the right part is 1320 x 990 = 1,306,800,
// against 1920 x 490 = 940,800 for the strip between them.
TEST(LargestClearAreaTest, TheContentTakesTheLargestPartOfTheScreenNoAdvertCovers) {
    const Rect2D screen{0, 0, 1920, 1080};
    const ClearCase cases[] = {
        {"no advert", {}, screen},
        {"a top banner", {{0, 0, 1920, 90}}, {0, 90, 1920, 990}},
        {"a banner off the screen", {{0, -200, 1920, 90}}, screen},
        {"a top banner and a box at the bottom left", {{0, 0, 1920, 90}, {0, 580, 600, 500}}, {600, 90, 1320, 990}},
        {"a wide box low down leaves the part above it", {{0, 900, 1400, 180}}, {0, 0, 1920, 900}},
    };
    for (const ClearCase& c : cases) EXPECT_EQ(LargestClearArea(screen, c.covered), c.clear) << c.what;
}

}  // namespace
}  // namespace stuntway::game
