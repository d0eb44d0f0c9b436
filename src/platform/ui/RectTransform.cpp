/*
 * Computes a rectangle's place from its anchors and keeps the screen results that the layout pass
 * hands back.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace stuntway {

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::PinTo(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    // Sharing one point makes the position an inset: anchor (1, 1) with position (-10, -10) keeps
    // the bottom-right corner 10 units inside the parent's.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

RectPlacement RectTransform::PlaceIn(const Rect2D& parentLocal) const {
    const glm::vec2 parentMin = parentLocal.Min();
    const glm::vec2 parentSize = parentLocal.Size();
    const glm::vec2 spanMin = parentMin + parentSize * anchorMin;
    const glm::vec2 spanMax = parentMin + parentSize * anchorMax;
    // In a 400 by 200 parent, stretched anchors with a sizeDelta of (-20, -20) give 380 by 180;
    // with a centred pivot the rectangle covers 10 to 390 across. A negative size becomes zero.
    const glm::vec2 size = glm::max(spanMax - spanMin + sizeDelta, glm::vec2(0.0f));
    const glm::vec2 reference = spanMin + (spanMax - spanMin) * pivot;
    const glm::vec2 localMin = -size * pivot;
    return {reference + anchoredPosition, {localMin.x, localMin.y, size.x, size.y}};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    // An object scaled to nothing has no inverse; a tiny scale keeps the result finite.
    auto safe = [](float s) { return std::abs(s) < 1e-6f ? 1e-6f : s; };
    return (screen - screenOrigin_) / glm::vec2(safe(screenScale_.x), safe(screenScale_.y));
}

void RectTransform::StoreLayout(const Result& result) {
    screenOrigin_ = result.screenOrigin;
    screenScale_ = result.screenScale;
    localRect_ = result.local;
    // LocalToScreen reads the origin and scale stored just above. A negative scale swaps the
    // corners, so they are sorted again.
    const glm::vec2 a = LocalToScreen(localRect_.Min());
    const glm::vec2 b = LocalToScreen(localRect_.Max());
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    screenRect_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    clipped_ = result.clipped;
    clipRect_ = result.clip;
    laidOut_ = true;
}

}  // namespace stuntway
