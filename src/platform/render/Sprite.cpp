/*
 * Divides a sprite's pixel region by its texture's size: x = 64 in a 256-wide texture becomes
 * 0.25.
 */
#include "platform/render/Sprite.h"

namespace stuntway {

Rect2D Sprite::UvRect() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {region.x / w, region.y / h, region.width / w, region.height / h};
}

}  // namespace stuntway
