#pragma once
// An axis-aligned rectangle in screen pixels, origin at the top-left, y growing downwards.
// The whole 2D layer (sprites, draw lists, text) measures in these units.
#include <algorithm>

#include <glm/glm.hpp>

namespace stuntway {

struct Rect2D {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }

    /// The overlap of two rectangles; empty (zero size) when they do not overlap.
    static Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
        const float left = std::max(a.x, b.x);
        const float top = std::max(a.y, b.y);
        const float right = std::min(a.Right(), b.Right());
        const float bottom = std::min(a.Bottom(), b.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    friend bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace stuntway
