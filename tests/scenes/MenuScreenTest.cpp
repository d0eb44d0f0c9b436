// The frame every menu screen shares: its content keeps clear of the top advert banner.
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/UiKit.h"

namespace stuntway::game {
namespace {

class MenuScreenTest : public test::MenuFixture {
protected:
    float TopBarY(SceneObject& content) {
        RunFrames(1);
        ui_.UpdateLayout();
        return content.FindChild("Top Bar")->GetComponent<RectTransform>()->ScreenRect().y;
    }
    UiSystem& ui_ = engine().AddSystem<UiSystem>();
};

TEST_F(MenuScreenTest, TheTopBarStartsBelowTheTopBannerWhileItShowsAndAtTheTopOtherwise) {
    SceneObject& content = ui::MakeMenuScreen("Choose an Era", ThemeId::Present);
    EXPECT_FLOAT_EQ(TopBarY(content), 0.0f) << "no advertising controller";
    AdsManager& ads = MakeAdverts(true);
    const float pixelsPerUnit = 1280.0f / 1920.0f;
    ASSERT_GT(ads.TopBannerHeight(), 0.0f);
    EXPECT_NEAR(TopBarY(content), ads.TopBannerHeight() * pixelsPerUnit, 0.5f);
    ads.HideBanner();
    EXPECT_FLOAT_EQ(ads.TopBannerHeight(), 0.0f);
    EXPECT_FLOAT_EQ(TopBarY(content), 0.0f);
}

}  // namespace
}  // namespace stuntway::game
