/*
 * Fits the object's rectangle to the largest area free of adverts, again on activation and every
 * frame. The search cuts the area around one advert at a time and recurses into the pieces with
 * the remaining adverts. The result is in screen pixels and is converted through the parent's
 * layout into offsets from a stretched rectangle.
 */
#include "scenes/AdvertClearance.h"

#include <vector>

#include "platform/engine/Screen.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"

namespace stuntway::game {

namespace {

// The parts of `area` left and right of `cover` (full height) and above and below it (full
// width): every clear rectangle inside `area` lies inside one of them.
std::vector<Rect2D> Around(const Rect2D& area, const Rect2D& cover) {
    std::vector<Rect2D> parts;
    const auto add = [&](float left, float top, float right, float bottom) {
        if (right > left && bottom > top) parts.push_back({left, top, right - left, bottom - top});
    };
    // For a 100 by 50 area with a 60 by 10 cover in its top left corner, only the right (40 by 50)
    // and lower (100 by 40) parts remain, and they overlap.
    add(area.x, area.y, cover.x, area.Bottom());
    add(cover.Right(), area.y, area.Right(), area.Bottom());
    add(area.x, area.y, area.Right(), cover.y);
    add(area.x, cover.Bottom(), area.Right(), area.Bottom());
    return parts;
}

float AreaOf(const Rect2D& r) { return r.width * r.height; }

}  // namespace

Rect2D LargestClearArea(const Rect2D& screen, std::span<const Rect2D> covered) {
    for (std::size_t i = 0; i < covered.size(); ++i) {
        if (Rect2D::Intersect(screen, covered[i]).Empty()) continue;
        // Stays at zero size when the covers leave nothing free.
        Rect2D best{screen.x, screen.y, 0.0f, 0.0f};
        for (const Rect2D& part : Around(screen, covered[i])) {
            // Earlier covers missed the whole area, so they cannot touch a part of it and only
            // later ones are passed on.
            const Rect2D clear = LargestClearArea(part, covered.subspan(i + 1));
            if (AreaOf(clear) > AreaOf(best)) best = clear;
        }
        return best;
    }
    return screen;
}

void AdvertClearance::Apply() {
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    // Stretching first means that each early return below leaves the content filling its parent.
    rect->Stretch();
    const AdsManager* ads = AdsManager::instance.Get();
    const SceneObject* parent = Object().Parent();
    const RectTransform* frame = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!ads || !frame || !frame->HasLayout()) return;
    const Screen& screen = Screen::Main();
    const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    const std::vector<Rect2D> covered = ads->CoveredAreas(size);
    if (covered.empty()) return;
    const Rect2D clear = LargestClearArea(Rect2D::Intersect({0.0f, 0.0f, size.x, size.y}, frame->ScreenRect()), covered);
    // The parent's last layout turns the clear area into its own units.
    const glm::vec2 low = frame->ScreenToLocal(clear.Min());
    const glm::vec2 high = frame->ScreenToLocal(clear.Max());
    const Rect2D whole = frame->LocalRect();
    rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = low - whole.Min();
    // The size is relative to the stretched parent: 500 clear units out of 600 give -100.
    rect->sizeDelta = (high - low) - whole.Size();
}

}  // namespace stuntway::game
