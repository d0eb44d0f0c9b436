#pragma once
// Where the stand-in's banners are drawn: a persistent canvas just below the full-screen
// advert's, with one strip per banner at its position. Strips never catch pointers, so a banner
// never takes a press meant for the game.
#include <limits>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Rect2D.h"
#include "platform/sdk/AdTypes.h"

namespace stuntway {

class BannerLayer {
public:
    static constexpr int kSortOrder = std::numeric_limits<int>::max() - 1;
    static constexpr const char* kRootName = "AdBanners";
    /// Height of a smart banner and size of a medium rectangle, in canvas units.
    static constexpr float kSmartBannerHeight = 90.0f;
    static constexpr float kRectangleWidth = 600.0f;
    static constexpr float kRectangleHeight = 500.0f;

    /// Where a banner of `size` at `position` is drawn on a screen of `screenSize` pixels.
    static Rect2D AreaOf(BannerSize size, AdPosition position, glm::vec2 screenSize);

    BannerLayer() = default;
    BannerLayer(const BannerLayer&) = delete;
    BannerLayer& operator=(const BannerLayer&) = delete;
    ~BannerLayer();

    /// A new, hidden strip for one banner; the caller destroys it with the banner.
    [[nodiscard]] Ref<SceneObject> MakeStrip(const std::string& unitId, BannerSize size, AdPosition position);
    /// Shows or hides `strip` (or takes it away for good); the canvas is active only while a
    /// strip shows, so the object tree carries no advert objects while none is on screen.
    void SetVisible(const Ref<SceneObject>& strip, bool visible);
    void Remove(Ref<SceneObject>& strip);

private:
    SceneObject& Root();
    void UpdateRoot();

    Ref<SceneObject> root_;
};

}  // namespace stuntway
