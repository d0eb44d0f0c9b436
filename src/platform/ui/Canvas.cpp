/*
 * Turns a screen size into a scale factor: ScaleFor replaces unusable input, then CanvasScale does
 * the arithmetic, which needs positive sizes.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace stuntway {

float CanvasScale(glm::vec2 screen, glm::vec2 reference, float match, bool expand) {
    if (expand) return std::min(screen.x / reference.x, screen.y / reference.y);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms multiplies the ratios: 2400x1080 against 1920x1080 at match 0.5 gives
    // the square root of 1.25 * 1, about 1.118.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::ScaleFor(glm::vec2 screenSize) const {
    // A zero size would give a zero or non-finite scale, and SizeFor divides by it.
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        return CanvasScale(screen, referenceResolution, matchWidthOrHeight, expand);
    }
    if (!warnedBadReference_) {
        Log().warn("canvas on '{}': reference resolution {}x{} is not positive; using 1920x1080", Name(),
                   referenceResolution.x, referenceResolution.y);
        warnedBadReference_ = true;
    }
    return CanvasScale(screen, kReferenceResolution, matchWidthOrHeight, expand);
}

}  // namespace stuntway
