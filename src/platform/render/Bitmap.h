#pragma once
// A CPU-side RGBA8 picture, rows top to bottom. Procedural art is drawn into bitmaps, which
// then become textures; no GL is needed to make or read one.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

class Bitmap {
public:
    Bitmap() = default;
    /// A `width` x `height` picture filled with `fill` (straight alpha, 0..1 per channel).
    Bitmap(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

    /// Reading or writing outside the picture is misuse: reads give transparent black,
    /// writes are dropped.
    glm::u8vec4 At(int x, int y) const;
    glm::vec4 ColorAt(int x, int y) const;
    void Set(int x, int y, glm::vec4 color);
    /// Source-over blend of `color` scaled by `coverage` (0..1) onto one pixel.
    void Blend(int x, int y, glm::vec4 color, float coverage);
    /// Copies `source` with its top-left at (x, y), clipped to this picture.
    void Blit(const Bitmap& source, int x, int y);
    void Fill(glm::vec4 color);
    void FlipVertical();

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace stuntway
