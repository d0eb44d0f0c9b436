/*
 * Turns camera distance into a fog share and finds the settings object that game code should
 * change.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace stuntway {

float FogSettings::Amount(float distance) const {
    switch (mode) {
        case FogMode::Off: return 0.0f;
        case FogMode::Linear:
            // With fog from 60 to 400, distance 230 gives 0.5. If end is not beyond start, fog
            // becomes a hard step at end instead of a division by zero.
            return end > start ? std::clamp((distance - start) / (end - start), 0.0f, 1.0f) : (distance >= end ? 1.0f : 0.0f);
        case FogMode::Exponential: return 1.0f - std::exp(-std::max(0.0f, density) * std::max(0.0f, distance));
    }
    return 0.0f;
}

RenderSettings& RenderSettings::Current() {
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* render = engine->GetSystem<RenderSystem>()) return render->Settings();
    }
    // Changes made to this instance are not carried over to a RenderSystem created later.
    static RenderSettings standIn;
    return standIn;
}

void RenderSettings::Reset() { *this = RenderSettings{}; }

}  // namespace stuntway
