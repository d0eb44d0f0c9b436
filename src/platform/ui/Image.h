#pragma once
// A sprite (or a plain rectangle when it has none) stretched over the object's rectangle,
// tinted, optionally kept at the sprite's aspect and optionally only partly filled: a gauge, a
// health bar, a radial timer.
#include "platform/render/DrawList2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

class Image : public UiVisual {
public:
    /// Layout units per sprite pixel at a sprite's own pixels-per-unit of 100.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    SpritePtr sprite;
    bool preserveAspect = false;
    /// None shows the whole image; the others show FillAmount() of it.
    FillMethod fillMethod = FillMethod::None;
    /// Horizontal fills from the left, Vertical from the bottom, Radial clockwise from the top;
    /// reversed: from the right, from the top, counter-clockwise.
    bool fillReversed = false;
    /// Use the sprite's 9-slice border when it has one.
    bool sliced = true;

    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; not-a-number counts as 0.
    void SetFillAmount(float amount);

    /// The sprite drawn now: a widget's state sprite when one is set, else `sprite`.
    SpritePtr DisplayedSprite() const { return overrideSprite_ ? overrideSprite_ : sprite; }
    /// Set by the widget whose target this image is; nullptr gives `sprite` back.
    void SetOverrideSprite(SpritePtr sprite) { overrideSprite_ = std::move(sprite); }

    /// Sizes the object's rectangle to the displayed sprite's pixels (scaled by its pixels per
    /// unit); nothing happens without a sprite or a rectangle.
    void SetNativeSize();

    void Paint(DrawList2D& list, const RectTransform& rect, float alpha) const override;

private:
    float fillAmount_ = 1.0f;
    SpritePtr overrideSprite_;
};

}  // namespace stuntway
