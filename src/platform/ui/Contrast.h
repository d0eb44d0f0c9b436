#pragma once
// How well one colour reads on another: the contrast ratio of their relative luminances (1 to
// 21; 4.5 is the least for text), the colour an image paints, and the text colour that reads on
// a background.
#include <glm/glm.hpp>

#include "platform/render/Sprite.h"

namespace stuntway {

class Image;

/// The contrast ratio of two opaque colours.
float ContrastRatio(glm::vec3 a, glm::vec3 b);

/// What `image` paints in its middle: its tint times its sprite's middle pixel.
glm::vec4 PaintedColour(const Image& image);
/// The same with `shown` in place of the image's displayed sprite (nullptr: no sprite).
glm::vec4 PaintedColour(const Image& image, const SpritePtr& shown);

/// `preferred` when it reads at 4.5:1 on `background`, else the near-white or near-black that
/// reads better.
glm::vec4 ReadableOn(glm::vec3 background, glm::vec4 preferred);

}  // namespace stuntway
