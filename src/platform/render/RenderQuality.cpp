/*
 * Turns a quality level into the shares that scale rendering work, and into a name and back.
 * Current() asks the running engine on each call and falls back to full shares. With a
 * RenderSystem the returned reference points into that system, so it must not outlive it.
 */
#include "platform/render/RenderQuality.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace stuntway {

RenderQuality RenderQuality::Of(QualityLevel level) {
    switch (level) {
        // Half the resolution is a quarter of the pixels: software GL's cost follows the
        // pixels shaded, and the shadow map is the next dearest pass.
        case QualityLevel::Low:
            return {.shadowScale = 0.0f, .renderScale = 0.5f, .sceneryDensity = 0.45f, .particleShare = 0.35f,
                    .farShare = 0.45f};
        case QualityLevel::Medium:
            // 0.72 of each side leaves about 52% of the pixels (0.72 x 0.72).
            return {.shadowScale = 0.5f, .renderScale = 0.72f, .sceneryDensity = 0.75f, .particleShare = 0.6f,
                    .farShare = 0.7f};
        case QualityLevel::High: break;
    }
    return {};
}

const RenderQuality& RenderQuality::Current() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* render = engine->GetSystem<RenderSystem>()) return render->Quality();
    }
    static const RenderQuality highest;
    return highest;
}

std::string_view QualityName(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low: return "low";
        case QualityLevel::Medium: return "medium";
        case QualityLevel::High: break;
    }
    return "high";
}

std::optional<QualityLevel> QualityFromName(std::string_view name) {
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        // Comparing through QualityName() keeps one spelling for both directions; the match is
        // exact, so "Low" finds nothing.
        if (QualityName(level) == name) return level;
    }
    return std::nullopt;
}

}  // namespace stuntway
