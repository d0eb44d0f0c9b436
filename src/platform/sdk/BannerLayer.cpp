/*
 * Draws banner adverts as strips under one root canvas, which is made with the first strip and is
 * active only while a live strip is. MakeStrip builds a strip hidden, SetVisible toggles it and
 * Remove destroys it, and all three finish in UpdateRoot to bring the canvas into line. AreaOf
 * works out the same placement in pixels without touching the scene, so it and Place must change
 * together.
 */
#include "platform/sdk/BannerLayer.h"

#include "platform/engine/Component.h"
#include "platform/sdk/AdLook.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

namespace {
// Vertical anchors run from 0 at the top edge to 1 at the bottom. The pivot takes the same value,
// so a smart banner lies inside the screen at either edge.
void Place(RectTransform& rect, BannerSize size, AdPosition position) {
    const float top = position == AdPosition::Top ? 0.0f : 1.0f;
    if (size == BannerSize::SmartBanner) {
        rect.anchorMin = {0.0f, top};
        rect.anchorMax = {1.0f, top};
        rect.pivot = {0.5f, top};
        rect.anchoredPosition = glm::vec2(0.0f);
        rect.sizeDelta = {0.0f, BannerLayer::kSmartBannerHeight};
        return;
    }
    const glm::vec2 corner = position == AdPosition::Top ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.0f, 1.0f);
    rect.PinTo(corner, {BannerLayer::kRectangleWidth, BannerLayer::kRectangleHeight});
}
}  // namespace

Rect2D BannerLayer::AreaOf(BannerSize size, AdPosition position, glm::vec2 screenSize) {
    // The strips' canvas keeps the default scaling of a canvas (see ad_look::MakeRootCanvas).
    const float scale = CanvasScale(glm::max(screenSize, glm::vec2(1.0f)), Canvas::kReferenceResolution,
                                    Canvas::kDefaultMatch, false);
    // At a scale of 0.5 on a screen 1080 pixels high, a bottom smart banner is 45 pixels tall and
    // starts at y = 1035.
    const bool top = position == AdPosition::Top;
    if (size == BannerSize::SmartBanner) {
        const float height = kSmartBannerHeight * scale;
        return {0.0f, top ? 0.0f : screenSize.y - height, screenSize.x, height};
    }
    const glm::vec2 box = glm::vec2(kRectangleWidth, kRectangleHeight) * scale;
    if (top) return {(screenSize.x - box.x) * 0.5f, 0.0f, box.x, box.y};
    return {0.0f, screenSize.y - box.y, box.x, box.y};
}

BannerLayer::~BannerLayer() {
    if (root_) Component::Destroy(*root_);
}

SceneObject& BannerLayer::Root() {
    if (!root_) root_ = Ref<SceneObject>(ad_look::MakeRootCanvas(kRootName, kSortOrder));
    return *root_;
}

Ref<SceneObject> BannerLayer::MakeStrip(const std::string& unitId, BannerSize size, AdPosition position) {
    using namespace ad_look;
    SceneObject& strip = SceneObject::Create("AdBanner", &Root());
    Place(strip.AddComponent<RectTransform>(), size, position);
    AddImage(strip, Theme().panel).raycastTarget = false;
    strip.AddComponent<KeepClear>();

    SceneObject& picture = MakeFill("Picture", strip);
    auto& image = picture.AddComponent<RawImage>();
    image.raycastTarget = false;
    const bool wide = size == BannerSize::SmartBanner;
    // Each picture size suits its strip: 240 by 200 has the same 6:5 shape as the 600 by 500
    // rectangle.
    image.texture = Picture(unitId, wide ? 512 : 240, wide ? 32 : 200);

    SceneObject& tag = MakeRect("Tag", strip, {0.0f, 0.0f}, {240.0f, 36.0f}, {8.0f, 6.0f});
    AddImage(tag, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f)).raycastTarget = false;
    AddText(MakeFill("Label", tag), std::string(kAdvertisement), 24, Theme().text, true);

    // Hidden before UpdateRoot runs, or the new strip would count as shown and switch the canvas
    // on.
    strip.SetActive(false);
    UpdateRoot();
    return Ref<SceneObject>(strip);
}

void BannerLayer::SetVisible(const Ref<SceneObject>& strip, bool visible) {
    if (!strip) return;
    strip->SetActive(visible);
    UpdateRoot();
}

// Clears the caller's handle too, so a repeated Remove or a later SetVisible with it does no harm.
void BannerLayer::Remove(Ref<SceneObject>& strip) {
    if (strip) Component::Destroy(*strip);
    strip.Reset();
    UpdateRoot();
}

void BannerLayer::UpdateRoot() {
    if (!root_) return;
    // A strip's own flag is read, not its state in the tree: under an inactive canvas the latter
    // could not bring the canvas back.
    bool anyShown = false;
    for (const SceneObject* strip : root_->Children())
        anyShown = anyShown || (strip->IsAlive() && strip->ActiveSelf());
    root_->SetActive(anyShown);
}

}  // namespace stuntway
