#pragma once
// A texture (a downloaded picture, a render target) drawn over the object's rectangle, showing
// the `uvRect` part of it (normalised, v down). Without a texture it draws a plain rectangle.
#include <memory>

#include "platform/render/Rect2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

class RawImage : public UiVisual {
public:
    std::shared_ptr<const Texture> texture;
    Rect2D uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Paint(DrawList2D& list, const RectTransform& rect, float alpha) const override;
};

}  // namespace stuntway
