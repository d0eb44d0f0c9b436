#pragma once
// A run of text laid out in the object's rectangle. Sizes are canvas units and scale with the
// canvas; text never shrinks to fit (a size that does not fit overflows). Labels do not catch
// pointers unless asked to, so a caption never covers the button it names.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

class Text : public UiVisual {
public:
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 300;

    Text() { raycastTarget = false; }

    /// UTF-8; '\n' breaks lines.
    std::string text;
    /// nullptr uses the shared regular font, or the bold one when `bold` is set.
    std::shared_ptr<const Font> font;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Break lines at spaces to fit the rectangle's width.
    bool wrap = false;
    /// A rim of `outlineColor` this wide around the glyphs, in canvas units (0: none). The
    /// rim is what the text is read against, so it counts as the text's background.
    float outline = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// A drop shadow in `outlineColor` this far down and right, in canvas units (zero: none).
    glm::vec2 shadowOffset{0.0f};

    int FontSize() const { return fontSize_; }
    /// Sizes outside 1..300 are misuse: logged and clamped.
    void SetFontSize(int size);

    /// The font that draws and measures this text; nullptr when no font is installed.
    std::shared_ptr<const Font> ResolvedFont() const;
    /// The unwrapped text's size in canvas units; zero without a font.
    glm::vec2 PreferredSize() const;

    void Paint(DrawList2D& list, const RectTransform& rect, float alpha) const override;

private:
    int fontSize_ = 32;
};

}  // namespace stuntway
