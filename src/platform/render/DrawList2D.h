#pragma once
// One frame of 2D drawing: textured quads with colour, clip rectangles, fill amounts and text,
// in screen pixels (origin top-left). The UI fills it each frame through a Canvas2D painter; the
// renderer draws it over the 3D scene in the order added; the null renderer ignores it.
// Everything is turned into triangles as it is added, so the list can be checked headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Font.h"
#include "platform/render/Rect2D.h"
#include "platform/render/Sprite.h"

namespace stuntway {

/// How an image is partly shown (a progress bar, a radial timer).
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial };

struct ImageFill {
    FillMethod method = FillMethod::None;
    /// 0..1 of the image shown.
    float amount = 1.0f;
    /// Horizontal: fill from the right; Vertical: fill from the top; Radial: counter-clockwise.
    bool reverse = false;
};

struct ImageDraw {
    /// nullptr draws a solid rectangle of `color`.
    SpritePtr sprite;
    Rect2D rect;
    glm::vec4 color{1.0f};
    ImageFill fill;
    /// Clockwise on screen, about the rectangle's centre.
    float rotationDegrees = 0.0f;
    /// Use the sprite's 9-slice border when it has one (else stretch the whole sprite).
    bool sliced = true;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct TextRun {
    std::string text;  ///< UTF-8; '\n' breaks lines
    /// nullptr uses Font::Regular().
    std::shared_ptr<const Font> font;
    float size = 32.0f;  ///< pixel size: ascender to descender
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    Rect2D rect;
    /// Break lines at spaces to fit the rectangle's width.
    bool wrap = false;
    /// A rim of `outlineColor` this many pixels wide around every glyph (0: none).
    float outline = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// A copy of the outlined glyphs in `outlineColor` drawn this far behind (zero: none).
    glm::vec2 shadowOffset{0.0f};
};

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// A run of triangles that share a texture, a shading kind and a clip rectangle.
struct Batch2D {
    std::shared_ptr<const Texture> texture;  ///< never null (white for solids)
    bool distanceField = false;              ///< text: the texture holds a distance field
    /// The distance value drawn as the glyph's edge (0.5 the glyph itself; lower dilates it).
    float edge = 0.5f;
    bool clipped = false;
    Rect2D clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList2D {
public:
    void Clear();

    /// Draws a sprite (or a solid rectangle), sliced, filled and rotated as asked.
    void AddImage(const ImageDraw& image);
    /// A solid rectangle.
    void AddRect(Rect2D rect, glm::vec4 color);
    /// A texture's `uv` region (normalised, v down) stretched over `rect`.
    void AddTexture(std::shared_ptr<const Texture> texture, Rect2D rect, glm::vec4 color = glm::vec4(1.0f),
                    Rect2D uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// Lays out and adds a run of text. Text with no font available is skipped.
    void AddText(const TextRun& run);

    /// Clips what follows to `rect` intersected with the current clip, until PopClip.
    void PushClip(Rect2D rect);
    /// A pop with no matching push is misuse: logged and ignored.
    void PopClip();

    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Batch2D>& Batches() const { return batches_; }
    bool Empty() const { return indices_.empty(); }

private:
    void AddQuad(const std::shared_ptr<const Texture>& texture, bool distanceField,
                 const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color,
                 float edge = 0.5f);
    void AddGlyphs(const TextRun& run, const Font& font, glm::vec2 offset, glm::vec4 color, float edge);
    void AddTriangleFan(const std::shared_ptr<const Texture>& texture, const std::vector<Vertex2D>& fan);
    Batch2D& BatchFor(const std::shared_ptr<const Texture>& texture, bool distanceField, float edge = 0.5f);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch2D> batches_;
    std::vector<Rect2D> clips_;
};

}  // namespace stuntway
