/*
 * Turns images, solid rectangles, textures and text into one shared vertex and index list, cut
 * into batches that each need a single draw state. The image, texture and text calls work out
 * corner positions and texture coordinates, then hand them to AddQuad or AddTriangleFan, which ask
 * BatchFor whether the newest batch can be extended. The clip stack is read at that moment, so a
 * clip affects only what is added between its push and its pop. Order of calls is order of
 * drawing, and Clear starts the next frame.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
constexpr float kPi = 3.14159265358979f;
// The widest rim a distance field can draw before its padding runs out and the quads show.
constexpr float kThinnestEdge = 0.08f;

// An axis-aligned piece of an image: where it goes and which texture region it shows.
struct Piece {
    Rect2D rect;
    Rect2D uv;
};

// Cuts a piece down to `keep`, shrinking its uv region in proportion.
bool ClipPiece(Piece& piece, const Rect2D& keep) {
    // Returns false and leaves the piece untouched when nothing overlaps. The piece must have a
    // non-zero width and height, because both are divisors below.
    const Rect2D cut = Rect2D::Intersect(piece.rect, keep);
    if (cut.Empty()) return false;
    // The cut's share of the piece is applied to the uv region. A piece at x 100, 200 wide,
    // showing u 0..1 and kept only up to x 150 has a cut 50 wide, so it ends with u 0..0.25.
    const float u0 = piece.uv.x + (cut.x - piece.rect.x) / piece.rect.width * piece.uv.width;
    const float v0 = piece.uv.y + (cut.y - piece.rect.y) / piece.rect.height * piece.uv.height;
    const float uw = cut.width / piece.rect.width * piece.uv.width;
    const float vh = cut.height / piece.rect.height * piece.uv.height;
    piece = {cut, {u0, v0, uw, vh}};
    return true;
}

// The nine pieces of a sliced sprite; the border keeps its pixel size unless the rectangle
// is too small, when it shrinks evenly.
std::vector<Piece> SlicePieces(const Sprite& sprite, const Rect2D& rect, const Rect2D& uv) {
    glm::vec4 border = sprite.border;  // left, top, right, bottom
    const float fitX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
    const float fitY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
    // Both axes use the smaller factor so corners keep their proportions. Left and right borders
    // of 40 in a rectangle 40 wide give 40 / 80 = 0.5, so each side is drawn 20 wide and top and
    // bottom are halved too.
    const float fit = std::min(fitX, fitY);
    const glm::vec2 size = sprite.PixelSize();
    const float xs[4] = {rect.x, rect.x + border.x * fit, rect.Right() - border.z * fit, rect.Right()};
    const float ys[4] = {rect.y, rect.y + border.y * fit, rect.Bottom() - border.w * fit, rect.Bottom()};
    // The texture cuts use the full border, not the shrunk one: a small rectangle squeezes the
    // whole border art instead of cropping it.
    const float us[4] = {uv.x, uv.x + uv.width * border.x / size.x, uv.x + uv.width * (1.0f - border.z / size.x),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * border.y / size.y, uv.y + uv.height * (1.0f - border.w / size.y),
                         uv.y + uv.height};
    std::vector<Piece> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect2D r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // A missing border side, or a middle squeezed to nothing, gives a zero-sized cell.
            // Dropping it here also keeps ClipPiece from dividing by zero.
            if (r.Empty()) continue;
            pieces.push_back({r, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    }
    return pieces;
}

// Gives the part of the rectangle that stays visible. A vertical fill of 0.25 on a rectangle at y
// 10 and 80 high keeps 20 pixels, from y 70 to 90. None and Radial keep the whole rectangle.
Rect2D FillRect(const Rect2D& rect, const ImageFill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.method == FillMethod::Horizontal) {
        const float w = rect.width * amount;
        return {fill.reverse ? rect.Right() - w : rect.x, rect.y, w, rect.height};
    }
    if (fill.method == FillMethod::Vertical) {  // from the bottom up, as a gauge fills
        const float h = rect.height * amount;
        return {rect.x, fill.reverse ? rect.y : rect.Bottom() - h, rect.width, h};
    }
    return rect;
}

// Rotates screen points about a centre; clockwise on screen because y points down.
struct Rotation {
    glm::vec2 center;
    float c = 1.0f;
    float s = 0.0f;
    glm::vec2 operator()(glm::vec2 p) const {
        const glm::vec2 d = p - center;
        return center + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
};
}  // namespace

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // Dropping the clips as well keeps a push that was never popped from clipping the next frame.
    clips_.clear();
}

// Only the newest batch may be extended, since joining an older one would move the new triangles
// beneath things drawn in between. Call it before adding indices, because a new batch starts at
// the current index count. The reference holds only until another batch is added.
Batch2D& DrawList2D::BatchFor(const std::shared_ptr<const Texture>& texture, bool distanceField, float edge) {
    const bool clipped = !clips_.empty();
    const Rect2D clip = clipped ? clips_.back() : Rect2D{};
    if (!batches_.empty()) {
        Batch2D& last = batches_.back();
        if (last.texture == texture && last.distanceField == distanceField && last.edge == edge &&
            last.clipped == clipped && (!clipped || last.clip == clip)) {
            return last;
        }
    }
    batches_.push_back(
        Batch2D{texture, distanceField, edge, clipped, clip, static_cast<std::uint32_t>(indices_.size()), 0});
    return batches_.back();
}

void DrawList2D::AddQuad(const std::shared_ptr<const Texture>& texture, bool distanceField,
                         const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color,
                         float edge) {
    Batch2D& batch = BatchFor(texture, distanceField, edge);
    // Indices count from the start of the whole vertex list, not from the batch, so the base is
    // taken before the corners go in.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    // Corners must come in order around the quad, as the two triangles share the diagonal from
    // corner 0 to corner 2.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batch.indexCount += 6;
}

// The first vertex is the hub and n vertices make n - 2 triangles. Fewer than three return before
// BatchFor, so no empty batch is left behind.
void DrawList2D::AddTriangleFan(const std::shared_ptr<const Texture>& texture, const std::vector<Vertex2D>& fan) {
    if (fan.size() < 3) return;
    Batch2D& batch = BatchFor(texture, false);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), fan.begin(), fan.end());
    for (std::uint32_t i = 1; i + 1 < fan.size(); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
        batch.indexCount += 3;
    }
}

void DrawList2D::AddImage(const ImageDraw& image) {
    if (image.rect.Empty() || image.color.a <= 0.0f) return;
    if (image.fill.method != FillMethod::None && image.fill.amount <= 0.0f) return;
    const Sprite* sprite = image.sprite.get();
    std::shared_ptr<const Texture> texture = sprite && sprite->texture ? sprite->texture : Texture::White();
    const Rect2D uv = sprite && sprite->texture ? sprite->UvRect() : Rect2D{0.0f, 0.0f, 1.0f, 1.0f};
    const float radians = image.rotationDegrees * kPi / 180.0f;
    // Every piece turns about the centre of the whole image, not its own, so slices stay joined.
    const Rotation rotate{image.rect.Center(), std::cos(radians), std::sin(radians)};

    // A full radial fill skips the fan and is drawn as ordinary quads, which can be sliced; a
    // partial one stretches the whole sprite.
    if (image.fill.method == FillMethod::Radial && image.fill.amount < 1.0f) {
        // A fan from the centre, starting straight up; the boundary is straight between the
        // rectangle's corners, so stepping through the corner angles makes it exact.
        const Rect2D& r = image.rect;
        const glm::vec2 half = r.Size() * 0.5f;
        const float sweep = std::clamp(image.fill.amount, 0.0f, 1.0f) * 2.0f * kPi;
        const float sign = image.fill.reverse ? -1.0f : 1.0f;
        auto pointAt = [&](float a) {
            const glm::vec2 dir(sign * std::sin(a), -std::cos(a));
            // The distance to the rectangle's edge is set by whichever side the ray meets first. A
            // ray nearly parallel to a pair of sides gets a huge distance for them, so the other
            // pair decides. With half size 50 x 25, angle 0 gives 25, the middle of the top side.
            const float t = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                     std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
            return r.Center() + dir * t;
        };
        auto vertexAt = [&](glm::vec2 p) {
            // Texture coordinates come from the unrotated point, so the picture turns together
            // with its outline.
            const glm::vec2 f = (p - r.Min()) / r.Size();
            return Vertex2D{rotate(p), {uv.x + f.x * uv.width, uv.y + f.y * uv.height}, image.color};
        };
        // Angle from straight up to the top right corner, 45 degrees for a square. A square half
        // filled has angles 0, 45, 135 and 180, so the hub and four rim points make three
        // triangles.
        const float cornerAngle = std::atan2(half.x, half.y);
        std::vector<float> angles{0.0f};
        for (float a : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2.0f * kPi - cornerAngle}) {
            if (a < sweep) angles.push_back(a);
        }
        angles.push_back(sweep);
        std::vector<Vertex2D> fan{vertexAt(r.Center())};
        for (float a : angles) fan.push_back(vertexAt(pointAt(a)));
        AddTriangleFan(texture, fan);
        return;
    }

    std::vector<Piece> pieces = sprite && image.sliced && sprite->HasBorder()
                                    ? SlicePieces(*sprite, image.rect, uv)
                                    : std::vector<Piece>{{image.rect, uv}};
    const Rect2D keep = FillRect(image.rect, image.fill);
    for (Piece& piece : pieces) {
        // The fill is cut before rotation, so its edge turns with the image.
        if (!ClipPiece(piece, keep)) continue;
        const Rect2D& p = piece.rect;
        const glm::vec2 corners[4] = {rotate(p.Min()), rotate({p.Right(), p.y}), rotate(p.Max()), rotate({p.x, p.Bottom()})};
        const Rect2D& t = piece.uv;
        const glm::vec2 uvs[4] = {{t.x, t.y}, {t.Right(), t.y}, {t.Right(), t.Bottom()}, {t.x, t.Bottom()}};
        AddQuad(texture, false, corners, uvs, image.color);
    }
}

void DrawList2D::AddRect(Rect2D rect, glm::vec4 color) { AddImage({.rect = rect, .color = color}); }

void DrawList2D::AddTexture(std::shared_ptr<const Texture> texture, Rect2D rect, glm::vec4 color, Rect2D uv) {
    if (rect.Empty() || color.a <= 0.0f) return;
    if (!texture) texture = Texture::White();
    const glm::vec2 corners[4] = {rect.Min(), {rect.Right(), rect.y}, rect.Max(), {rect.x, rect.Bottom()}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
    AddQuad(texture, false, corners, uvs, color);
}

void DrawList2D::AddText(const TextRun& run) {
    if (run.text.empty() || run.size <= 0.0f || run.color.a <= 0.0f) return;
    std::shared_ptr<const Font> font = run.font ? run.font : Font::Regular();
    if (!font) return;
    if (run.outline > 0.0f || run.shadowOffset != glm::vec2(0.0f)) {
        // The rim is the glyph drawn fatter: a lower edge value of the same distance field. The
        // field reaches `Spread()` atlas pixels out, so the rim is capped just short of that.
        const float atlasPixels = run.outline * font->BakeSize() / run.size;
        const float edge = std::max(0.5f - 0.5f * atlasPixels / font->Spread(), kThinnestEdge);
        // The rim's alpha is multiplied by the text's, so fading the text fades its outline and
        // shadow too.
        const glm::vec4 rim(glm::vec3(run.outlineColor), run.outlineColor.a * run.color.a);
        // Shadow, rim and glyphs are added back to front, each over the one before. Without an
        // outline the edge stays 0.5 and the shadow has the plain glyph's shape.
        if (run.shadowOffset != glm::vec2(0.0f)) AddGlyphs(run, *font, run.shadowOffset, rim, edge);
        if (run.outline > 0.0f) AddGlyphs(run, *font, glm::vec2(0.0f), rim, edge);
    }
    AddGlyphs(run, *font, glm::vec2(0.0f), run.color, 0.5f);
}

void DrawList2D::AddGlyphs(const TextRun& run, const Font& font, glm::vec2 offset, glm::vec4 color,
                           float edge) {
    // A width of 0 breaks lines only at '\n'. The offset plays no part in layout, so every pass
    // breaks and aligns the same way and the copies line up.
    const auto lines = font.BreakLines(run.text, run.size, run.wrap ? run.rect.width : 0.0f);
    const float lineHeight = font.LineHeight(run.size);
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = run.rect.y + offset.y;
    // Two lines of height 24 in a rectangle 100 high start 26 below its top. Text taller than the
    // rectangle gives a negative shift and sticks out equally above and below.
    if (run.verticalAlign == TextVerticalAlign::Middle) top += (run.rect.height - total) * 0.5f;
    if (run.verticalAlign == TextVerticalAlign::Bottom) top += run.rect.height - total;

    const std::shared_ptr<const Texture> atlas = font.Atlas();
    const glm::vec2 atlasSize(static_cast<float>(atlas->Width()), static_cast<float>(atlas->Height()));
    const float scale = run.size / font.BakeSize();
    for (const auto& line : lines) {
        const float width = font.LineWidth(line, run.size);
        float pen = run.rect.x + offset.x;
        if (run.align == TextAlign::Center) pen += (run.rect.width - width) * 0.5f;
        if (run.align == TextAlign::Right) pen += run.rect.width - width;
        // The line height left over beyond the text size is split evenly above and below the
        // glyphs.
        const float baseline = top + (lineHeight - run.size) * 0.5f + font.Ascent(run.size);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (const Glyph* glyph = font.FindGlyph(line[i])) {
                const glm::vec2 min(pen + glyph->offset.x * scale, baseline + glyph->offset.y * scale);
                const glm::vec2 max = min + glyph->atlasRegion.Size() * scale;
                const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
                const glm::vec2 uv0 = glyph->atlasRegion.Min() / atlasSize;
                const glm::vec2 uv1 = glyph->atlasRegion.Max() / atlasSize;
                const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
                AddQuad(atlas, true, corners, uvs, color, edge);
            }
            // The pen moves even when there is no glyph to draw, which is how blanks take up room.
            pen += font.Advance(line[i], run.size);
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1], run.size);
        }
        top += lineHeight;
    }
}

void DrawList2D::PushClip(Rect2D rect) {
    // Each entry is already intersected with those beneath it, so the top one alone is the clip in
    // force. Pushing 50..200 inside 0..100 stores 50..100, and popping it brings back 0..100.
    clips_.push_back(clips_.empty() ? rect : Rect2D::Intersect(clips_.back(), rect));
}

void DrawList2D::PopClip() {
    if (clips_.empty()) {
        Log().warn("DrawList2D::PopClip without a matching PushClip; ignored");
        return;
    }
    clips_.pop_back();
}

}  // namespace stuntway
