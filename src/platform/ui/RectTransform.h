#pragma once
// The rectangle of an interface object, placed inside its parent's rectangle by anchors, pivot,
// anchored position and size delta. Interface space has its origin at the top-left and y growing
// downwards, like the screen: anchor (0, 0) is the parent's top-left corner, (1, 1) its
// bottom-right. Lengths are canvas units (reference pixels of the canvas); the layout pass of the
// UiSystem turns them into screen pixels every frame, so any window size works, headless too.
//
// The placement fields are plain data read by every layout pass; the results of the latest pass
// are read through the accessors below. The object's local scale (x and y) scales the rectangle
// and its children about the pivot, so scale effects work; its local position and rotation are
// not used: place interface objects with the anchored position.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Rect2D.h"

namespace stuntway {

/// Where a rectangle sits in its parent, in the parent's local units.
struct RectPlacement {
    /// The pivot point in the parent's local units.
    glm::vec2 pivotInParent{0.0f};
    /// The rectangle in its own local units, relative to its pivot point (before its scale).
    Rect2D local;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    /// The pivot's offset from the anchor reference point (the anchors' rectangle lerped by pivot).
    glm::vec2 anchoredPosition{0.0f};
    /// Size beyond the anchors' span: the full size when both anchors coincide.
    glm::vec2 sizeDelta{100.0f};
    /// Children are drawn and hit only inside this rectangle (a scroll view's viewport).
    bool clipChildren = false;

    /// Anchors spanning the whole parent with no margin, so the rectangle fills it.
    void Stretch();
    /// Anchors and pivot at one point of the parent (0..1 each) with the given size.
    void PinTo(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    /// Places this rectangle in `parentLocal` (the parent's rectangle in its local units).
    RectPlacement PlaceIn(const Rect2D& parentLocal) const;

    // Results of the latest layout pass.
    /// False when the object was not under an active canvas in the latest pass.
    bool HasLayout() const { return laidOut_; }
    /// The rectangle on screen, in pixels.
    const Rect2D& ScreenRect() const { return screenRect_; }
    /// The rectangle in its own local units (relative to the pivot point).
    const Rect2D& LocalRect() const { return localRect_; }
    /// Screen pixels per local unit on each axis (canvas scale times every local scale).
    glm::vec2 ScreenScale() const { return screenScale_; }
    glm::vec2 LocalToScreen(glm::vec2 local) const { return screenOrigin_ + local * screenScale_; }
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    /// The clip that applies to this rectangle's own drawing, when any ancestor clips.
    bool IsClipped() const { return clipped_; }
    const Rect2D& ClipRect() const { return clipRect_; }

    /// Written by the layout pass only.
    struct Result {
        glm::vec2 screenOrigin{0.0f};
        glm::vec2 screenScale{1.0f};
        Rect2D local;
        bool clipped = false;
        Rect2D clip;
    };
    void StoreLayout(const Result& result);
    void ClearLayout() { laidOut_ = false; }

private:
    glm::vec2 screenOrigin_{0.0f};
    glm::vec2 screenScale_{1.0f};
    Rect2D localRect_;
    Rect2D screenRect_;
    Rect2D clipRect_;
    bool clipped_ = false;
    bool laidOut_ = false;
};

}  // namespace stuntway
