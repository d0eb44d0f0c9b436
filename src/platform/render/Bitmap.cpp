/*
 * Stores four bytes per pixel in one array, with pixel (x, y) starting at (y * width + x) * 4.
 * Float colours are clamped and rounded on the way in and divided by 255 on the way out; Blend
 * does both for its pixel. Blit and FlipVertical move whole runs of bytes unconverted.
 */
#include "platform/render/Bitmap.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace stuntway {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Negative sizes become zero. The array is sized from the clamped members, which are declared
// before it and therefore initialised first.
Bitmap::Bitmap(int width, int height, glm::vec4 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u) {
    Fill(fill);
}

glm::u8vec4 Bitmap::At(int x, int y) const {
    if (!Inside(x, y)) return {0, 0, 0, 0};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

glm::vec4 Bitmap::ColorAt(int x, int y) const { return glm::vec4(At(x, y)) / 255.0f; }

void Bitmap::Set(int x, int y, glm::vec4 color) {
    if (!Inside(x, y)) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4u];
    for (int i = 0; i < 4; ++i) p[i] = ToByte(color[i]);
}

void Bitmap::Blend(int x, int y, glm::vec4 color, float coverage) {
    if (!Inside(x, y) || coverage <= 0.0f) return;
    const float srcA = std::clamp(color.a * coverage, 0.0f, 1.0f);
    const glm::vec4 dst = ColorAt(x, y);
    const float outA = srcA + dst.a * (1.0f - srcA);
    if (outA <= 0.0f) {
        Set(x, y, glm::vec4(0.0f));
        return;
    }
    // Dividing by outA returns to straight alpha: red at alpha 0.5 over a transparent pixel stays
    // full red with alpha 0.5.
    const glm::vec3 rgb = (glm::vec3(color) * srcA + glm::vec3(dst) * dst.a * (1.0f - srcA)) / outA;
    Set(x, y, glm::vec4(rgb, outA));
}

void Bitmap::Blit(const Bitmap& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        // Source columns x0 to x1 - 1 land inside the target: a 10-wide source at x = -3 on a
        // 5-wide picture copies columns 3 to 7.
        const int x0 = std::max(0, -x);
        const int x1 = std::min(source.width_, width_ - x);
        if (x1 <= x0) continue;
        std::memcpy(&bytes_[(static_cast<std::size_t>(ty) * width_ + x + x0) * 4u],
                    &source.bytes_[(static_cast<std::size_t>(sy) * source.width_ + x0) * 4u],
                    static_cast<std::size_t>(x1 - x0) * 4u);
    }
}

void Bitmap::Fill(glm::vec4 color) {
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(&bytes_[i], px, 4);
}

void Bitmap::FlipVertical() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    // Stops at half height, since going further would swap rows back; an odd middle row stays in
    // place.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(bytes_.begin() + static_cast<std::ptrdiff_t>(y * row),
                         bytes_.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         bytes_.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
}

}  // namespace stuntway
