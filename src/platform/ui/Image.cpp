/*
 * Gathers an image's sprite, rectangle, tint and fill into one ImageDraw for the draw list, and
 * adds nothing when the result would be invisible.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

namespace {
// The largest rectangle of the sprite's aspect inside `rect`, centred in it.
Rect2D FitAspect(const Rect2D& rect, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.Empty()) return rect;
    // The smaller ratio is the one that fits both ways: a 100x50 sprite in a 200x200 rectangle
    // takes min(2, 4) = 2 and becomes 200x100, with 50 left above and below.
    const float scale = std::min(rect.width / spriteSize.x, rect.height / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    const glm::vec2 min = rect.Center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}
}  // namespace

void Image::SetFillAmount(float amount) {
    // Clamp alone would let not-a-number through, since its comparisons are all false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const SpritePtr shown = DisplayedSprite();
    auto* rect = Object().GetComponent<RectTransform>();
    if (!shown || !rect || shown->pixelsPerUnit <= 0.0f) return;
    // A 64-pixel sprite at 200 pixels per unit becomes 64 * 100 / 200 = 32 layout units wide.
    rect->sizeDelta = shown->PixelSize() * (kReferencePixelsPerUnit / shown->pixelsPerUnit);
}

void Image::Paint(DrawList2D& list, const RectTransform& rect, float alpha) const {
    ImageDraw draw;
    draw.sprite = DisplayedSprite();
    draw.rect = preserveAspect && draw.sprite ? FitAspect(rect.ScreenRect(), draw.sprite->PixelSize())
                                              : rect.ScreenRect();
    draw.color = TintWith(alpha);
    draw.fill = {fillMethod, fillAmount_, fillReversed};
    draw.sliced = sliced;
    if (draw.rect.Empty() || draw.color.a <= 0.0f) return;
    // The amount counts only with a fill method; without one, an amount of 0 still draws the whole
    // image.
    if (fillMethod != FillMethod::None && fillAmount_ <= 0.0f) return;
    list.AddImage(draw);
}

}  // namespace stuntway
