/*
 * Paints the object's screen rectangle with the tinted texture, or with the plain tint when there
 * is none; empty rectangles and fully transparent tints draw nothing.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

void RawImage::Paint(DrawList2D& list, const RectTransform& rect, float alpha) const {
    const glm::vec4 tint = TintWith(alpha);
    if (rect.ScreenRect().Empty() || tint.a <= 0.0f) return;
    if (texture) {
        list.AddTexture(texture, rect.ScreenRect(), tint, uvRect);
    } else {
        list.AddRect(rect.ScreenRect(), tint);
    }
}

}  // namespace stuntway
