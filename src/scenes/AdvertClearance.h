#pragma once
// Keeps interface content clear of the advert banners: while a banner is drawn, the object's
// rectangle (stretched over its parent) shrinks to the largest part of the screen no banner
// covers, so top bars, gauges, titles and buttons are never under an advert; when the banners
// go, the content takes the whole screen again. The content inside keeps its own anchors, so
// what is pinned to a corner follows the free area's corner.
#include <span>

#include "platform/engine/Component.h"
#include "platform/render/Rect2D.h"

namespace stuntway::game {

/// The largest rectangle of `screen` that overlaps none of `covered` (by area; the first found
/// among equals).
Rect2D LargestClearArea(const Rect2D& screen, std::span<const Rect2D> covered);

class AdvertClearance : public Component {
public:
    void OnActivate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

}  // namespace stuntway::game
