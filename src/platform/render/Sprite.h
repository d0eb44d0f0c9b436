#pragma once
// A region of a texture drawn in the 2D layer, with an optional 9-slice border: the border
// strips keep their pixel size while the middle stretches, so one rounded panel serves every
// size.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Rect2D.h"
#include "platform/render/Texture.h"

namespace stuntway {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    /// The sprite's region in texture pixels (origin top-left).
    Rect2D region;
    /// 9-slice insets in texture pixels: left, top, right, bottom. All zero: no slicing.
    glm::vec4 border{0.0f};
    /// How many sprite pixels make one layout unit; the UI's "native size" divides by it.
    float pixelsPerUnit = 100.0f;

    bool HasBorder() const { return border != glm::vec4(0.0f); }
    /// Size in texture pixels.
    glm::vec2 PixelSize() const { return region.Size(); }
    /// The region in normalised texture coordinates (0..1, v down); zero when no texture.
    Rect2D UvRect() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace stuntway
