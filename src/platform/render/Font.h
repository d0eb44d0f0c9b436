#pragma once
// A TrueType font baked into a signed-distance atlas, so one atlas draws text sharp from a few
// pixels up to several hundred. Loading and measuring need no GL; the atlas is an ordinary
// texture that the renderer uploads when text is first drawn.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Rect2D.h"
#include "platform/render/Texture.h"

namespace stuntway {

/// One baked glyph, in atlas pixels and in units of the bake size.
struct Glyph {
    Rect2D atlasRegion;      ///< where the glyph's distance field sits in the atlas
    glm::vec2 offset{0.0f};  ///< top-left of the region relative to the pen on the baseline
    float advance = 0.0f;    ///< pen advance at the bake size
};

/// Sizes of a laid-out text, in pixels.
struct TextMetrics {
    float width = 0.0f;   ///< the widest line
    float height = 0.0f;  ///< lines x line height
    int lines = 0;
};

class Font {
public:
    /// Loads a TTF file and bakes the Latin-1 range. Returns nullptr, with a tagged log line,
    /// when the file is missing or not a font.
    [[nodiscard]] static std::shared_ptr<Font> Load(const std::filesystem::path& ttf);
    /// DejaVu Sans and DejaVu Sans Bold from the system font folder, loaded once and shared;
    /// nullptr when the font package is missing (text is then skipped, with one warning).
    static std::shared_ptr<Font> Regular();
    static std::shared_ptr<Font> Bold();

    /// Width of the widest line of `utf8` ('\n' breaks lines) at `pixelSize`.
    float MeasureWidth(std::string_view utf8, float pixelSize) const;
    TextMetrics Measure(std::string_view utf8, float pixelSize) const;
    /// Baseline-to-baseline distance at `pixelSize`.
    float LineHeight(float pixelSize) const { return lineGap_ * pixelSize; }
    /// Baseline distance below the top of a line at `pixelSize`.
    float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
    /// Extra advance between two code points at `pixelSize` (negative tightens).
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    /// Advance of one code point at `pixelSize`; unknown code points use '?'.
    float Advance(char32_t codePoint, float pixelSize) const;

    /// The glyph of `codePoint`, or of '?' when it was not baked; nullptr for blanks.
    const Glyph* FindGlyph(char32_t codePoint) const;
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    /// The pixel size the atlas was baked at (glyph units are multiples of it).
    float BakeSize() const { return bakeSize_; }
    /// Distance-field spread in atlas pixels: the edge value 0.5 lies this far from 0 and 1.
    float Spread() const { return spread_; }

    /// Splits `utf8` into lines at '\n' and, when `maxWidth` > 0, at spaces so that each line
    /// fits `maxWidth` at `pixelSize` (a single word wider than that stays whole).
    std::vector<std::u32string> BreakLines(std::string_view utf8, float pixelSize, float maxWidth = 0.0f) const;
    /// Width of one line of code points at `pixelSize`, kerning included.
    float LineWidth(std::u32string_view line, float pixelSize) const;

    /// Splits UTF-8 into code points; invalid bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

    /// An empty font; use Load(), Regular() or Bold() to get a usable one.
    Font() = default;

private:
    bool Bake(std::vector<std::uint8_t> ttf);

    std::vector<std::uint8_t> ttf_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo, kept opaque to keep stb out of this header
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, float> advances_;
    std::shared_ptr<Texture> atlas_;
    float bakeSize_ = 64.0f;
    float spread_ = 8.0f;
    float scale_ = 0.0f;      // font units to bake-size pixels
    float ascent_ = 0.8f;     // per pixel of size
    float lineGap_ = 1.2f;    // per pixel of size
};

}  // namespace stuntway
