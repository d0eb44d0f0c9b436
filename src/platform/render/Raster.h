#pragma once
// A small raster library for procedural interface art: shapes described as signed distance
// functions and filled with one pixel of anti-aliasing, plus strokes and glows. Coordinates are
// pixels with the origin at the bitmap's top-left; pixel centres sit at +0.5.
#include <functional>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/Bitmap.h"

namespace stuntway::raster {

/// Signed distance (negative inside) from `p` to a shape.
using DistanceFn = std::function<float(glm::vec2 p)>;

float RoundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius);
float CircleDistance(glm::vec2 p, glm::vec2 center, float radius);
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
/// A convex or concave polygon (even-odd inside test), points in order.
float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> points);

/// Fills the shape with `color`, anti-aliased over one pixel at the edge.
void Fill(Bitmap& target, const DistanceFn& shape, glm::vec4 color);
/// A band of `width` pixels centred on the shape's outline.
void Stroke(Bitmap& target, const DistanceFn& shape, float width, glm::vec4 color);
/// Fills with a vertical gradient from `top` to `bottom` across the bitmap's height.
void FillGradient(Bitmap& target, const DistanceFn& shape, glm::vec4 top, glm::vec4 bottom);
/// A soft halo outside the shape fading out over `radius` pixels.
void Glow(Bitmap& target, const DistanceFn& shape, float radius, glm::vec4 color);

void FillRoundedRect(Bitmap& target, glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
void FillCircle(Bitmap& target, glm::vec2 center, float radius, glm::vec4 color);
void FillPolygon(Bitmap& target, std::span<const glm::vec2> points, glm::vec4 color);
void DrawLine(Bitmap& target, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);

}  // namespace stuntway::raster
