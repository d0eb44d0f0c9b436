/*
 * Reads a TrueType file, renders a fixed set of characters as distance fields into one atlas, and
 * answers layout questions from the tables built then. Load() creates the font and Bake() fills it
 * once; after that the other methods only read. Sizes are kept either in pixels at the bake size
 * or per pixel of text size, so each query only scales them. BreakLines() decodes the UTF-8 and
 * measures with LineWidth(), which sums Advance() and Kerning(), and Measure() builds on both.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace stuntway {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kAtlasWidth = 1024;
// Empty texels between neighbours keep linear filtering at a glyph's edge from picking up the next
// one.
constexpr int kGutter = 1;
constexpr float kMinimumLineSpacing = 1.15f;

// The ranges leave out the space (32) and the no-break space (160), which have nothing to draw;
// Bake() records their advances separately. The first range includes '?', the fallback for
// characters that were not baked.
std::vector<char32_t> BakedCodePoints() {
    std::vector<char32_t> points;
    for (char32_t c = 33; c < 127; ++c) points.push_back(c);
    for (char32_t c = 161; c < 256; ++c) points.push_back(c);
    for (char32_t c : {U'\u2022', U'\u2026', U'\u20ac', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605',
                       U'\u2713', U'\u2715', U'\u25b6', U'\ufffd'}) {
        points.push_back(c);
    }
    return points;
}

// The pointer must hold the stbtt_fontinfo that Bake() stored; void hides the type, so nothing
// checks it here.
const stbtt_fontinfo& Info(const std::shared_ptr<void>& info) { return *static_cast<const stbtt_fontinfo*>(info.get()); }

std::shared_ptr<Font> LoadSystemFont(const char* file) {
    auto font = Font::Load(std::filesystem::path(kFontFolder) / file);
    if (!font) Log().warn("[font] system font {}{} unavailable; text will not be drawn", kFontFolder, file);
    return font;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& ttf) {
    std::ifstream in(ttf, std::ios::binary);
    if (!in) {
        Log().warn("[font] cannot open {}", ttf.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto font = std::make_shared<Font>();
    if (!font->Bake(std::move(bytes))) {
        Log().warn("[font] {} is not a usable TrueType font", ttf.string());
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Regular() {
    // A static local is set once, so a failed load is remembered as well and is not tried again on
    // later calls.
    static const std::shared_ptr<Font> font = LoadSystemFont("DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::Bold() {
    static const std::shared_ptr<Font> font = LoadSystemFont("DejaVuSans-Bold.ttf");
    return font;
}

bool Font::Bake(std::vector<std::uint8_t> ttf) {
    // stb_truetype keeps a pointer into these bytes, and Kerning() still reads through it later.
    // They are therefore moved into the member first and must stay unchanged as long as info_ is
    // used.
    ttf_ = std::move(ttf);
    auto info = std::make_shared<stbtt_fontinfo>();
    // The header of a TrueType file takes 12 bytes, so the size test has to come before stb reads
    // any of them.
    if (ttf_.size() < 12 || stbtt_GetFontOffsetForIndex(ttf_.data(), 0) < 0 ||
        !stbtt_InitFont(info.get(), ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0))) {
        return false;
    }
    info_ = info;
    scale_ = stbtt_ScaleForPixelHeight(info.get(), bakeSize_);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    // stb scales so that ascent minus descent fills the bake size. With an ascent of 1900 and a
    // descent of -500 units, one unit is 1/2400 of the text size, and ascent_ becomes about 0.79.
    // Without a line gap the spacing would be 1.0, which the minimum raises to 1.15.
    const float unitsPerPixelSize = scale_ / bakeSize_;
    ascent_ = static_cast<float>(ascent) * unitsPerPixelSize;
    // Fonts without a line gap would set lines touching; keep at least a little air between.
    lineGap_ = std::max(static_cast<float>(ascent - descent + lineGap) * unitsPerPixelSize, kMinimumLineSpacing);

    struct Baked {
        char32_t codePoint;
        unsigned char* sdf;
        int width, height, xoff, yoff;
    };
    std::vector<Baked> baked;
    const auto onEdge = static_cast<unsigned char>(128);
    // With a spread of 8 the stored value changes by 16 per pixel from 128 at the outline,
    // reaching 0 at 8 pixels outside. The same spread is passed as padding, so the field has room
    // to fade out inside its region.
    const float distanceScale = 128.0f / spread_;
    for (char32_t c : BakedCodePoints()) {
        const int glyph = stbtt_FindGlyphIndex(info.get(), static_cast<int>(c));
        // Index 0 means the font lacks the character. It gets no entry, so lookups fall back to
        // '?', which is itself kept even when it is missing.
        if (glyph == 0 && c != U'?') continue;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &bearing);
        advances_[c] = static_cast<float>(advance) * scale_;
        Baked b{c, nullptr, 0, 0, 0, 0};
        b.sdf = stbtt_GetGlyphSDF(info.get(), scale_, glyph, static_cast<int>(spread_), onEdge, distanceScale, &b.width,
                                  &b.height, &b.xoff, &b.yoff);
        // stb returns null for a glyph without an outline; its advance is already stored, so it
        // acts as a blank.
        if (b.sdf) baked.push_back(b);
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info.get(), ' ', &advance, &bearing);
    advances_[U' '] = static_cast<float>(advance) * scale_;
    advances_[U'\u00a0'] = advances_[U' '];

    // Shelf-pack the distance fields, tallest first.
    std::sort(baked.begin(), baked.end(), [](const Baked& a, const Baked& b) { return a.height > b.height; });
    int penX = kGutter, penY = kGutter, shelf = 0;
    std::vector<glm::ivec2> places;
    for (const Baked& b : baked) {
        // A glyph 60 wide at penX 970 would end at 1031 with its gutter, past 1024, so it opens a
        // new shelf below the tallest glyph of the current one.
        if (penX + b.width + kGutter > kAtlasWidth) {
            penX = kGutter;
            penY += shelf + kGutter;
            shelf = 0;
        }
        places.emplace_back(penX, penY);
        penX += b.width + kGutter;
        shelf = std::max(shelf, b.height);
    }
    // The height is known only after packing. The background starts with alpha 0, which reads as
    // far outside any outline.
    Bitmap atlas(kAtlasWidth, penY + shelf + kGutter, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                auto& bytes = atlas.Bytes();
                // The atlas has four bytes per pixel and the distance goes into the alpha byte:
                // pixel (2, 1) lands at (1024 + 2) * 4 + 3 = 4107. places[i] belongs to baked[i],
                // so neither list may be reordered after packing.
                bytes[(static_cast<std::size_t>(places[i].y + y) * kAtlasWidth + places[i].x + x) * 4 + 3] =
                    b.sdf[y * b.width + x];
            }
        }
        glyphs_[b.codePoint] = Glyph{
            .atlasRegion = {static_cast<float>(places[i].x), static_cast<float>(places[i].y),
                            static_cast<float>(b.width), static_cast<float>(b.height)},
            .offset = {static_cast<float>(b.xoff), static_cast<float>(b.yoff)},
            .advance = advances_[b.codePoint]};
        // stb allocated this buffer; it is released once its pixels have been copied.
        stbtt_FreeSDF(b.sdf, nullptr);
    }
    atlas_ = std::make_shared<Texture>(std::move(atlas), TextureSettings{.filter = TextureFilter::Linear}, "font atlas");
    return !glyphs_.empty();
}

const Glyph* Font::FindGlyph(char32_t codePoint) const {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return &it->second;
    // An advance without a glyph marks a known blank, which must not turn into a visible '?'.
    if (advances_.contains(codePoint)) return nullptr;  // a blank such as the space
    auto fallback = glyphs_.find(U'?');
    return fallback != glyphs_.end() ? &fallback->second : nullptr;
}

float Font::Advance(char32_t codePoint, float pixelSize) const {
    auto it = advances_.find(codePoint);
    if (it == advances_.end()) it = advances_.find(U'?');
    // Advances are stored at the bake size of 64, so one of 40 becomes 20 for text of size 32.
    return it == advances_.end() ? 0.0f : it->second * pixelSize / bakeSize_;
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    // A default-constructed font has no font data to ask.
    if (!info_) return 0.0f;
    const int units = stbtt_GetCodepointKernAdvance(&Info(info_), static_cast<int>(left), static_cast<int>(right));
    // scale_ turns font units into pixels at the bake size, and the ratio then brings them to the
    // requested size.
    return static_cast<float>(units) * scale_ * pixelSize / bakeSize_;
}

float Font::LineWidth(std::u32string_view line, float pixelSize) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += Advance(line[i], pixelSize);
        if (i + 1 < line.size()) width += Kerning(line[i], line[i + 1], pixelSize);
    }
    return width;
}

std::vector<std::u32string> Font::BreakLines(std::string_view utf8, float pixelSize, float maxWidth) const {
    std::vector<std::u32string> lines;
    const std::u32string text = Decode(utf8);
    std::size_t start = 0;
    // Running up to and including the end gives empty text one empty line, and "a\n" a second,
    // empty one.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string_view paragraph(text.data() + start, end - start);
        if (maxWidth <= 0.0f || LineWidth(paragraph, pixelSize) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            std::u32string current;
            std::size_t word = 0;
            while (word < paragraph.size()) {
                std::size_t next = paragraph.find(U' ', word);
                if (next == std::u32string_view::npos) next = paragraph.size();
                const std::u32string_view piece = paragraph.substr(word, next - word);
                std::u32string candidate = current.empty() ? std::u32string(piece) : current + U' ' + std::u32string(piece);
                // A word joins the line while the result fits; otherwise the line is closed and
                // the word starts the next. The test for an empty line lets an overlong word stand
                // alone instead of producing an empty line before it.
                if (!current.empty() && LineWidth(candidate, pixelSize) > maxWidth) {
                    lines.push_back(std::move(current));
                    current = std::u32string(piece);
                } else {
                    current = std::move(candidate);
                }
                word = next + 1;
            }
            // The last line never triggers the width test, so it is still waiting here.
            lines.push_back(std::move(current));
        }
        start = end + 1;
    }
    return lines;
}

TextMetrics Font::Measure(std::string_view utf8, float pixelSize) const {
    TextMetrics metrics;
    // Empty text counts as one line, so its width is 0 but its height is a full line.
    for (const auto& line : BreakLines(utf8, pixelSize)) {
        metrics.width = std::max(metrics.width, LineWidth(line, pixelSize));
        ++metrics.lines;
    }
    metrics.height = static_cast<float>(metrics.lines) * LineHeight(pixelSize);
    return metrics;
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) const { return Measure(utf8, pixelSize).width; }

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot
        // start a character. For 0xC3 0xA9 one byte follows, the lead contributes 3, and (3 << 6)
        // | 0x29 gives 0xE9.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
        char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1f) : extra == 2 ? (lead & 0x0f) : (lead & 0x07);
        // A sequence cut off by the end of the text is rejected before its missing bytes would be
        // read.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xc0) != 0x80) valid = false;
            cp = (cp << 6) | (cont & 0x3f);
        }
        if (!valid) {
            out.push_back(U'\ufffd');
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still found. A lone 0xE2 0x82 becomes two replacement characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace stuntway
