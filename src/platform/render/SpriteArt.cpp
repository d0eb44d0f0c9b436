/*
 * Paints the UI's built-in pictures into bitmaps from distance functions. A shape is a closure
 * that returns a negative value inside and a positive one outside, in bitmap pixels with y down,
 * so small helpers can combine shapes. Each themed drawing sets out its shapes in design units,
 * converts them through Canvas and paints in layers, later calls covering earlier ones. The
 * kEntries table ties names to drawing functions and 9-slice borders; Draw() looks up one entry,
 * while BuildAtlas() runs through the whole table.
 */
#include "platform/render/SpriteArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/render/Raster.h"

namespace stuntway {

namespace {
using raster::DistanceFn;
constexpr float kPi = 3.14159265358979f;

// Alpha is kept and nothing is clamped: 0.9 shaded by 1.25 gives 1.125.
glm::vec4 Shade(glm::vec4 c, float factor) { return {glm::vec3(c) * factor, c.a}; }
glm::vec4 Opaque(glm::vec4 c) { return {glm::vec3(c), 1.0f}; }

// The smaller distance wins, so a point is inside when either shape contains it. The closure owns
// both parts, which lets it outlive the locals it was built from.
DistanceFn Union(DistanceFn a, DistanceFn b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside; the maximum is negative only for points inside a and
// outside b.
DistanceFn Subtract(DistanceFn a, DistanceFn b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
// Sampling at p - by moves the shape by +by, so a positive y shifts it down.
DistanceFn Offset(DistanceFn a, glm::vec2 by) {
    return [a = std::move(a), by](glm::vec2 p) { return a(p - by); };
}
// Lowering every distance moves the outline outwards: 1 pixel outside becomes 1.5 inside when
// grown by 2.5. A negative amount shrinks the shape.
DistanceFn Grow(DistanceFn a, float by) {
    return [a = std::move(a), by](glm::vec2 p) { return a(p) - by; };
}
DistanceFn Box(glm::vec2 min, glm::vec2 max, float radius) {
    return [=](glm::vec2 p) { return raster::RoundedBoxDistance(p, (min + max) * 0.5f, (max - min) * 0.5f, radius); };
}
DistanceFn Disc(glm::vec2 center, float radius) {
    return [=](glm::vec2 p) { return raster::CircleDistance(p, center, radius); };
}
// Taking the absolute distance to the circle leaves a band around it: radius 56 with half width 6
// covers 50 to 62.
DistanceFn Annulus(glm::vec2 center, float radius, float halfWidth) {
    return [=](glm::vec2 p) { return std::abs(raster::CircleDistance(p, center, radius)) - halfWidth; };
}
DistanceFn Segment(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return [=](glm::vec2 p) { return raster::SegmentDistance(p, a, b, halfWidth); };
}
DistanceFn Polygon(std::vector<glm::vec2> points) {
    return [points = std::move(points)](glm::vec2 p) { return raster::PolygonDistance(p, points); };
}
// The part of a shape inside the angular sector [from, to] (radians, clockwise from up).
DistanceFn Sector(DistanceFn shape, glm::vec2 center, float from, float to) {
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - center;
        // With y down, atan2(d.x, -d.y) is 0 straight up and pi/2 to the right. The left half
        // comes out negative and is moved up a full turn, so angles compare within 0 to 2 pi.
        float a = std::atan2(d.x, -d.y);
        if (a < 0.0f) a += 2.0f * kPi;
        // A sector with from greater than to passes through the top, so it needs either test to
        // hold instead of both.
        const bool inside = from <= to ? (a >= from && a <= to) : (a >= from || a <= to);
        // The large constant marks the point as outside but is no true distance. Grow therefore
        // widens a sector's band but not its cut ends.
        return inside ? shape(p) : 1e6f;
    };
}

// Every icon: a soft dark shadow below, a dark outline for reading over bright scenes, then
// the body.
void Icon(Bitmap& b, const DistanceFn& shape, glm::vec4 body, float s) {
    // The shape is already in pixels, so only the extras are scaled by s here. The outline needs
    // 2.5 units of room: the steering wheel ends 61 units from the centre of a canvas that reaches
    // 64, which leaves half a unit.
    raster::Glow(b, Offset(shape, glm::vec2(0.0f, 3.0f * s)), 6.0f * s, {0.0f, 0.0f, 0.0f, 0.35f});
    raster::Fill(b, Grow(shape, 2.5f * s), {0.0f, 0.0f, 0.0f, 0.55f});
    raster::Fill(b, shape, body);
}

// Pairs the bitmap with its scale, so drawing code can stay in design units: P converts points and
// L converts lengths. A raw number passed to a raster call as a size would not follow the scale.
struct Canvas {
    Bitmap bitmap;
    float s;
    glm::vec2 P(float x, float y) const { return glm::vec2(x, y) * s; }
    float L(float v) const { return v * s; }
};

// Sizes are rounded to whole pixels and never drop below one: 48 units at scale 1.5 give 72
// pixels, and at 0.01 they round to 0 and are raised to 1.
Canvas Make(int w, int h, float s) {
    return {Bitmap(std::max(1, static_cast<int>(std::lround(w * s))), std::max(1, static_cast<int>(std::lround(h * s)))), s};
}

// The scale is ignored because a flat colour gains nothing from more pixels.
Bitmap DrawWhite(const ColorTheme&, float) { return Bitmap(4, 4, glm::vec4(1.0f)); }

Bitmap DrawPanelLike(glm::vec4 top, glm::vec4 bottom, glm::vec4 rim, float s, float radius) {
    Canvas c = Make(64, 64, s);
    const DistanceFn body = Box(c.P(2, 2), c.P(62, 62), c.L(radius));
    raster::FillGradient(c.bitmap, body, top, bottom);
    // The outline is pulled in by 1.5, half the rim's width of 3, so a stroke centred on it stays
    // within the body.
    raster::Stroke(c.bitmap, Grow(body, -c.L(1.5f)), c.L(3.0f), rim);
    // A member of a local object is not moved implicitly on return; without std::move the copy
    // constructor would be chosen. The other drawings end the same way.
    return std::move(c.bitmap);
}

// The panel colour does not go through Opaque, so the theme's alpha carries into the fill.
Bitmap DrawPanel(const ColorTheme& t, float s) {
    return DrawPanelLike(Shade(t.panel, 1.25f), t.panel, t.panelEdge, s, 16.0f);
}

Bitmap DrawButton(const ColorTheme& t, float s) {
    Canvas c = Make(64, 64, s);
    // The dark base goes first and reaches down to 63, while the face ends at 58. The 5 units left
    // showing form the button's lower lip.
    raster::Fill(c.bitmap, Box(c.P(2, 5), c.P(62, 63), c.L(18)), Opaque(Shade(t.primary, 0.55f)));
    const DistanceFn face = Box(c.P(2, 1), c.P(62, 58), c.L(18));
    raster::FillGradient(c.bitmap, face, Opaque(Shade(t.primary, 1.2f)), Opaque(Shade(t.primary, 0.85f)));
    raster::Fill(c.bitmap, Box(c.P(12, 5), c.P(52, 12), c.L(4)), {1.0f, 1.0f, 1.0f, 0.25f});
    return std::move(c.bitmap);
}

Bitmap DrawButtonPressed(const ColorTheme& t, float s) {
    Canvas c = Make(64, 64, s);
    // The face takes the place of the raised button's base, 5 to 63, so it looks pushed down with
    // no lip. Canvas size and border match DrawButton, so swapping the two keeps the layout still.
    const DistanceFn face = Box(c.P(2, 5), c.P(62, 63), c.L(18));
    raster::FillGradient(c.bitmap, face, Opaque(Shade(t.primary, 0.7f)), Opaque(Shade(t.primary, 0.9f)));
    return std::move(c.bitmap);
}

Bitmap DrawBar(const ColorTheme&, float s) {
    Canvas c = Make(48, 32, s);
    // Painted white to light grey and without theme colours, so the canvas shader's multiplication
    // can tint it. Radius 15 is half the 30-unit height, which makes the ends full half circles.
    raster::FillGradient(c.bitmap, Box(c.P(1, 1), c.P(47, 31), c.L(15)), glm::vec4(1.0f), {0.82f, 0.82f, 0.82f, 1.0f});
    return std::move(c.bitmap);
}

Bitmap DrawCircle(const ColorTheme&, float s) {
    Canvas c = Make(128, 128, s);
    raster::Fill(c.bitmap, Disc(c.P(64, 64), c.L(62)), glm::vec4(1.0f));
    return std::move(c.bitmap);
}

Bitmap DrawRing(const ColorTheme&, float s) {
    Canvas c = Make(128, 128, s);
    // The band covers radii 50 to 62, so its outer edge matches DrawCircle's and the two can be
    // stacked.
    raster::Fill(c.bitmap, Annulus(c.P(64, 64), c.L(56), c.L(6)), glm::vec4(1.0f));
    return std::move(c.bitmap);
}

Bitmap DrawGlow(const ColorTheme&, float s) {
    Canvas c = Make(128, 128, s);
    raster::Glow(c.bitmap, Disc(c.P(64, 64), c.L(4)), c.L(60), glm::vec4(1.0f));
    return std::move(c.bitmap);
}

Bitmap DrawArrow(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    const DistanceFn arrow = Polygon({c.P(22, 50), c.P(64, 50), c.P(64, 26), c.P(108, 64), c.P(64, 102),
                                      c.P(64, 78), c.P(22, 78)});
    // The outer shape is grown by 3 and the inner one shrunk by 3, which leaves a band of text
    // colour about 6 units wide around the arrow.
    Icon(c.bitmap, Grow(arrow, c.L(3)), Opaque(t.text), s);
    raster::Fill(c.bitmap, Grow(arrow, -c.L(3)), Opaque(t.primary));
    return std::move(c.bitmap);
}

Bitmap DrawPedal(glm::vec4 color, glm::vec2 size, float s) {
    Canvas c = Make(128, 128, s);
    const glm::vec2 min = c.P(64 - size.x * 0.5f, 64 - size.y * 0.5f);
    const glm::vec2 max = c.P(64 + size.x * 0.5f, 64 + size.y * 0.5f);
    const DistanceFn plate = Box(min, max, c.L(14));
    Icon(c.bitmap, plate, {0.16f, 0.17f, 0.19f, 1.0f}, s);
    raster::Stroke(c.bitmap, Grow(plate, -c.L(4)), c.L(4), Opaque(color));
    // One groove for each full 22 units of height: the gas pedal's 116 gives 5 and the brake's 80
    // gives 3.
    const int grooves = static_cast<int>(size.y / 22.0f);
    for (int i = 0; i < grooves; ++i) {
        // Dividing by grooves + 1 leaves equal gaps, including above the first and below the last.
        // The brake plate starts at y 24 and steps by 20, so its grooves lie at 44, 64 and 84.
        const float y = 64.0f - size.y * 0.5f + size.y * (static_cast<float>(i) + 1.0f) / static_cast<float>(grooves + 1);
        raster::Fill(c.bitmap, Segment(c.P(64 - size.x * 0.3f, y), c.P(64 + size.x * 0.3f, y), c.L(3.5f)),
                     Opaque(Shade(color, 0.9f)));
    }
    return std::move(c.bitmap);
}

Bitmap DrawPedalGas(const ColorTheme& t, float s) { return DrawPedal(t.positive, {64, 116}, s); }
Bitmap DrawPedalBrake(const ColorTheme& t, float s) { return DrawPedal(t.negative, {100, 80}, s); }

Bitmap DrawSteeringWheel(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    const glm::vec2 center = c.P(64, 64);
    const DistanceFn rim = Annulus(center, c.L(52), c.L(9));
    const DistanceFn spokes = Union(Union(Segment(center, c.P(16, 72), c.L(7)), Segment(center, c.P(112, 72), c.L(7))),
                                    Segment(center, c.P(64, 114), c.L(7)));
    const DistanceFn wheel = Union(Union(rim, spokes), Disc(center, c.L(17)));
    Icon(c.bitmap, wheel, {0.18f, 0.19f, 0.22f, 1.0f}, s);
    raster::Stroke(c.bitmap, Annulus(center, c.L(52), c.L(9)), c.L(2.5f), Opaque(Shade(t.text, 0.8f)));
    raster::Fill(c.bitmap, Disc(center, c.L(11)), Opaque(t.primary));
    // The range runs across the top, from 0.18 radians before it to 0.18 after, and relies on
    // Sector's wrapped case. This mark breaks the rim's symmetry, so turning is visible; it comes
    // last to lie over the rim's stroke.
    raster::Fill(c.bitmap, Sector(rim, center, 2.0f * kPi - 0.18f, 0.18f), Opaque(t.accent));
    return std::move(c.bitmap);
}

Bitmap DrawNitro(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    // Scale narrows the flame and dy lowers it. At scale 0.6 and dy 12 the disc ends at 96 + 18 =
    // 114, the same as the full flame's 84 + 30, so both share a base while the inner tip drops
    // from 10 to 46.
    const auto flame = [&](float scale, float dy) {
        return Union(Disc(c.P(64, 84 + dy), c.L(30 * scale)),
                     Polygon({c.P(64 - 29 * scale, 80 + dy), c.P(64 - 6 * scale, 56 + dy - 20 * scale),
                              c.P(64, 10 + dy + (1.0f - scale) * 60), c.P(64 + 14 * scale, 48 + dy - 10 * scale),
                              c.P(64 + 29 * scale, 80 + dy)}));
    };
    raster::Glow(c.bitmap, flame(1.0f, 0.0f), c.L(14), {t.glow.r, t.glow.g, t.glow.b, 0.55f});
    raster::Fill(c.bitmap, Grow(flame(1.0f, 0.0f), c.L(2.5f)), {0.0f, 0.0f, 0.0f, 0.5f});
    raster::FillGradient(c.bitmap, flame(1.0f, 0.0f), Opaque(t.primary), Opaque(Shade(t.primary, 0.8f)));
    raster::FillGradient(c.bitmap, flame(0.6f, 12.0f), Opaque(t.accent), {1.0f, 1.0f, 0.95f, 1.0f});
    return std::move(c.bitmap);
}

Bitmap DrawPause(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    const DistanceFn bars = Union(Box(c.P(34, 26), c.P(56, 102), c.L(6)), Box(c.P(72, 26), c.P(94, 102), c.L(6)));
    Icon(c.bitmap, bars, Opaque(t.text), s);
    return std::move(c.bitmap);
}

Bitmap DrawCamera(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    const DistanceFn body = Union(Box(c.P(14, 40), c.P(114, 104), c.L(12)), Box(c.P(44, 26), c.P(84, 46), c.L(6)));
    // The cut removes radii 15 to 25 around the lens. The 12-unit disc painted below fits on the
    // island left in the middle, with 3 units of text colour around it.
    const DistanceFn shape = Subtract(body, Annulus(c.P(64, 72), c.L(20), c.L(5)));
    Icon(c.bitmap, shape, Opaque(t.text), s);
    raster::Fill(c.bitmap, Disc(c.P(64, 72), c.L(12)), Opaque(t.primary));
    raster::Fill(c.bitmap, Disc(c.P(98, 54), c.L(5)), Opaque(t.accent));
    return std::move(c.bitmap);
}

Bitmap DrawReset(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    const glm::vec2 center = c.P(64, 68);
    // The arc leaves a gap of 0.8 radians, about 46 degrees, around the top for the arrowhead.
    // After its 8-unit shift the head's tip is at (88, 30), level with the top of the ring's
    // centre line at 68 - 38 = 30, so the arrow reads clockwise.
    const DistanceFn arc = Sector(Annulus(center, c.L(38), c.L(9)), center, 0.45f, 2.0f * kPi - 0.35f);
    const DistanceFn head = Polygon({c.P(46, 10), c.P(80, 30), c.P(46, 52)});
    const DistanceFn shape = Union(arc, Offset(head, c.P(8, 0)));
    Icon(c.bitmap, shape, Opaque(t.text), s);
    return std::move(c.bitmap);
}

Bitmap DrawLock(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    // From 1.5 pi to 0.5 pi is the upper half of the ring. Its band of 17 to 31 around x 64 meets
    // the posts exactly at 33 to 47 and 81 to 95. The posts run on to 66, past the body's top at
    // 60, so no seam shows.
    const DistanceFn shackle = Union(Sector(Annulus(c.P(64, 50), c.L(24), c.L(7)), c.P(64, 50), 1.5f * kPi, 0.5f * kPi),
                                     Union(Box(c.P(33, 50), c.P(47, 66), c.L(2)), Box(c.P(81, 50), c.P(95, 66), c.L(2))));
    const DistanceFn body = Box(c.P(24, 60), c.P(104, 114), c.L(12));
    const DistanceFn keyhole = Union(Disc(c.P(64, 82), c.L(8)), Box(c.P(60, 82), c.P(68, 100), c.L(2)));
    Icon(c.bitmap, Union(shackle, body), Opaque(Shade(t.text, 0.85f)), s);
    raster::FillGradient(c.bitmap, Grow(body, -c.L(5)), Opaque(t.accent), Opaque(Shade(t.accent, 0.7f)));
    raster::Fill(c.bitmap, keyhole, {0.1f, 0.1f, 0.12f, 1.0f});
    return std::move(c.bitmap);
}

// Gold in every theme: coins read as coins.
Bitmap DrawCoin(const ColorTheme&, float s) {
    Canvas c = Make(128, 128, s);
    const glm::vec2 center = c.P(64, 64);
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
    // Each layer is smaller than the one before: the face at 46 leaves 8 units of the darker disc
    // showing as a rim.
    Icon(c.bitmap, Disc(center, c.L(54)), Opaque(Shade(gold, 0.75f)), s);
    raster::FillGradient(c.bitmap, Disc(center, c.L(46)), {1.0f, 0.92f, 0.45f, 1.0f}, Shade(gold, 0.9f));
    raster::Stroke(c.bitmap, Disc(center, c.L(38)), c.L(3), Opaque(Shade(gold, 0.7f)));
    raster::Fill(c.bitmap, Box(c.P(56, 40), c.P(72, 88), c.L(6)), Opaque(Shade(gold, 0.7f)));
    raster::Fill(c.bitmap, Segment(c.P(40, 38), c.P(52, 28), c.L(3)), {1.0f, 1.0f, 1.0f, 0.7f});
    return std::move(c.bitmap);
}

Bitmap DrawChest(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    const glm::vec4 wood{0.55f, 0.32f, 0.16f, 1.0f};
    const DistanceFn lid = Box(c.P(14, 26), c.P(114, 62), c.L(16));
    const DistanceFn base = Box(c.P(14, 60), c.P(114, 110), c.L(6));
    Icon(c.bitmap, Union(lid, base), Opaque(Shade(wood, 0.7f)), s);
    raster::FillGradient(c.bitmap, Grow(lid, -c.L(4)), Opaque(Shade(wood, 1.25f)), Opaque(wood));
    raster::FillGradient(c.bitmap, Grow(base, -c.L(4)), Opaque(wood), Opaque(Shade(wood, 0.8f)));
    // The bands cross both lid and base, so they follow the wood. The seam and the lock plate come
    // after them, since painting the bands later would cut through both.
    for (float x : {30.0f, 98.0f}) raster::Fill(c.bitmap, Box(c.P(x - 6, 26), c.P(x + 6, 110), c.L(2)), Opaque(t.accent));
    raster::Fill(c.bitmap, Box(c.P(14, 58), c.P(114, 66), c.L(1)), Opaque(Shade(t.accent, 0.8f)));
    raster::Fill(c.bitmap, Box(c.P(54, 54), c.P(74, 78), c.L(4)), Opaque(t.accent));
    raster::Fill(c.bitmap, Disc(c.P(64, 64), c.L(4)), {0.1f, 0.08f, 0.05f, 1.0f});
    return std::move(c.bitmap);
}

Bitmap DrawStar(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5.0f;
        const float r = (i % 2 == 0) ? 58.0f : 24.0f;
        // Ten points, 36 degrees apart, alternate between the tips at 58 and the notches at 24,
        // starting with the top tip. The centre is lowered to 68 because the lower tips reach only
        // about 47 units down; the star then spans roughly 10 to 115.
        points.push_back(c.P(64.0f + r * std::sin(a), 68.0f - r * std::cos(a)));
    }
    const DistanceFn star = Polygon(points);
    Icon(c.bitmap, star, Opaque(t.accent), s);
    raster::Fill(c.bitmap, Grow(star, -c.L(10)), Opaque(Shade(t.accent, 1.15f)));
    return std::move(c.bitmap);
}

Bitmap DrawCheck(const ColorTheme& t, float s) {
    Canvas c = Make(128, 128, s);
    // Both strokes share the point (52, 92), which closes the corner of the tick.
    const DistanceFn tick = Union(Segment(c.P(26, 66), c.P(52, 92), c.L(10)), Segment(c.P(52, 92), c.P(102, 34), c.L(10)));
    Icon(c.bitmap, tick, Opaque(t.positive), s);
    return std::move(c.bitmap);
}

Bitmap DrawKnob(const ColorTheme& t, float s) {
    Canvas c = Make(64, 64, s);
    Icon(c.bitmap, Disc(c.P(32, 32), c.L(26)), glm::vec4(1.0f), s);
    raster::Stroke(c.bitmap, Disc(c.P(32, 32), c.L(22)), c.L(5), Opaque(t.primary));
    return std::move(c.bitmap);
}

// The name is only a view, so it must refer to text that lives as long as the table. The plain
// function pointer means a drawing needs exactly this signature and cannot be a lambda with
// captures.
struct Entry {
    std::string_view name;
    Bitmap (*draw)(const ColorTheme&, float);
    glm::vec4 border;  // at scale 1
};

// The order here is also the order of Names() and of the images handed to the atlas. Names should
// stay unique, because Draw() stops at the first match. The 22-unit borders enclose the rounded
// corners: a button's edge starts at 2 and its radius is 18, so the curve ends at 20 and does not
// stretch.
const std::array kEntries{
    Entry{sprite_names::kWhite, DrawWhite, glm::vec4(0.0f)},
    Entry{sprite_names::kPanel, DrawPanel, glm::vec4(22.0f)},
    Entry{sprite_names::kButton, DrawButton, glm::vec4(22.0f)},
    Entry{sprite_names::kButtonPressed, DrawButtonPressed, glm::vec4(22.0f)},
    Entry{sprite_names::kBar, DrawBar, glm::vec4(16.0f, 14.0f, 16.0f, 14.0f)},
    Entry{sprite_names::kCircle, DrawCircle, glm::vec4(0.0f)},
    Entry{sprite_names::kRing, DrawRing, glm::vec4(0.0f)},
    Entry{sprite_names::kArrow, DrawArrow, glm::vec4(0.0f)},
    Entry{sprite_names::kPedalGas, DrawPedalGas, glm::vec4(0.0f)},
    Entry{sprite_names::kPedalBrake, DrawPedalBrake, glm::vec4(0.0f)},
    Entry{sprite_names::kSteeringWheel, DrawSteeringWheel, glm::vec4(0.0f)},
    Entry{sprite_names::kNitro, DrawNitro, glm::vec4(0.0f)},
    Entry{sprite_names::kPause, DrawPause, glm::vec4(0.0f)},
    Entry{sprite_names::kCamera, DrawCamera, glm::vec4(0.0f)},
    Entry{sprite_names::kReset, DrawReset, glm::vec4(0.0f)},
    Entry{sprite_names::kLock, DrawLock, glm::vec4(0.0f)},
    Entry{sprite_names::kCoin, DrawCoin, glm::vec4(0.0f)},
    Entry{sprite_names::kChest, DrawChest, glm::vec4(0.0f)},
    Entry{sprite_names::kGlow, DrawGlow, glm::vec4(0.0f)},
    Entry{sprite_names::kStar, DrawStar, glm::vec4(0.0f)},
    Entry{sprite_names::kCheck, DrawCheck, glm::vec4(0.0f)},
    Entry{sprite_names::kKnob, DrawKnob, glm::vec4(0.0f)},
};

// Takes its size and contents from kEntries, so a new entry appears here by itself. It must stay
// below that table, since objects in one source file are initialised from top to bottom.
const std::array<std::string_view, kEntries.size()> kNames = [] {
    std::array<std::string_view, kEntries.size()> names{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) names[i] = kEntries[i].name;
    return names;
}();
}  // namespace

std::span<const std::string_view> SpriteArt::Names() { return kNames; }

Bitmap SpriteArt::Draw(std::string_view name, const ColorTheme& theme, float scale) {
    for (const Entry& e : kEntries) {
        if (e.name == name) return e.draw(theme, scale);
    }
    // An unknown name is not fatal: it is logged and the caller gets a default-constructed bitmap.
    Log().warn("SpriteArt::Draw: no sprite named '{}'", name);
    return {};
}

SpriteAtlas SpriteArt::BuildAtlas(const ColorTheme& theme, float scale) {
    // Written as a negated test so that NaN is caught too; scale <= 0 would be false for NaN and
    // let it through.
    if (!(scale > 0.0f)) {
        Log().warn("SpriteArt::BuildAtlas: scale {} is not positive, using 1", scale);
        scale = 1.0f;
    }
    std::vector<SpriteImage> images;
    for (const Entry& e : kEntries) {
        const float borderScale = e.name == sprite_names::kWhite ? 1.0f : scale;
        // Borders and the pixels-per-unit value grow with the bitmap, so the scale changes
        // sharpness and not layout size: a 64-unit panel at scale 2 has 128 pixels over 200, still
        // 0.64 units, and its border of 22 becomes 44 pixels.
        images.push_back({std::string(e.name), e.draw(theme, scale), e.border * borderScale, 100.0f * scale});
    }
    return SpriteAtlas::Build(std::move(images), "sprites " + std::string(theme.name));
}

}  // namespace stuntway
