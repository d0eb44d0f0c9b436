/*
 * Turns a label's settings into a text run for the 2D draw list. Measuring works in canvas units
 * and ignores wrapping, while painting works in screen pixels using the rectangle and scale of the
 * latest layout pass. Both take their font from the same resolver, so they agree on the glyphs.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

void Text::SetFontSize(int size) {
    const int clamped = std::clamp(size, kMinFontSize, kMaxFontSize);
    if (clamped != size) {
        Log().warn("text on '{}': font size {} is outside {}..{}; using {}", Name(), size, kMinFontSize,
                   kMaxFontSize, clamped);
    }
    fontSize_ = clamped;
}

std::shared_ptr<const Font> Text::ResolvedFont() const {
    if (font) return font;
    return bold ? Font::Bold() : Font::Regular();
}

glm::vec2 Text::PreferredSize() const {
    const auto shown = ResolvedFont();
    if (!shown) return glm::vec2(0.0f);
    const TextMetrics metrics = shown->Measure(text, static_cast<float>(fontSize_));
    return {metrics.width, metrics.height};
}

void Text::Paint(DrawList2D& list, const RectTransform& rect, float alpha) const {
    if (text.empty()) return;
    TextRun run;
    run.text = text;
    run.font = ResolvedFont();
    // Canvas units become pixels through the vertical scale: size 32 at scale 0.5 draws at 16. The
    // absolute value keeps the size positive when the rectangle is mirrored.
    run.size = static_cast<float>(fontSize_) * std::abs(rect.ScreenScale().y);
    run.color = TintWith(alpha);
    run.align = align;
    run.verticalAlign = verticalAlign;
    run.rect = rect.ScreenRect();
    run.wrap = wrap;
    run.outline = outline * std::abs(rect.ScreenScale().y);
    run.outlineColor = outlineColor;
    run.shadowOffset = shadowOffset * glm::abs(rect.ScreenScale());
    if (run.color.a <= 0.0f || run.size <= 0.0f) return;
    list.AddText(run);
}

}  // namespace stuntway
