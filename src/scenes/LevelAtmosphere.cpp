#include "scenes/LevelAtmosphere.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/GameplayArt.h"

namespace stuntway::game {
namespace {

// How much of a palette's haze colours the air and the sky's horizon.
constexpr float kHazeInFog = 0.4f;
constexpr float kHazeInHorizon = 0.3f;
constexpr float kNeonInSky = 0.35f;

// Towards the sun, from the pitch and yaw its light shines along.
glm::vec3 TowardsSun(const DaylightStyle& light) {
    const glm::quat rotation(glm::radians(glm::vec3(light.sunPitch, light.sunYaw, 0.0f)));
    return -(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

void LevelAtmosphere::Set(GameSetting mode, const ResolvedLook& look, const GameplayArt& art) {
    const DaylightStyle& light = DaylightOf(look.time);
    const PaletteStyle& palette = PaletteOf(look.palette);
    if (mode == GameSetting::future) {
        // The painted sky takes the time of day's light and a share of the palette's neon.
        const glm::vec3 neon = palette.accent / std::max({palette.accent.r, palette.accent.g, palette.accent.b});
        sky_ = SkyMaterial::MakeTextured(art.futureSky, light.skyTint * glm::mix(glm::vec3(1.0f), neon, kNeonInSky));
    } else {
        const glm::vec3 horizon = glm::mix(light.horizon, palette.haze * light.sunIntensity, kHazeInHorizon);
        sky_ = light.stars ? SkyMaterial::MakeNight(light.zenith, horizon, 0.004f)
                           : SkyMaterial::MakeGradient(light.zenith, horizon, light.skyGround);
        sky_->sunDirection = TowardsSun(light);
        sky_->sunColor = light.sunColor;
    }
    fog_.mode = FogMode::Linear;
    fog_.start = 150.0f;
    fog_.end = light.fogEnd;
    fog_.color = glm::mix(light.fog, palette.haze * light.sunIntensity, kHazeInFog);
    ambient_ = light.ambient;
}

void LevelAtmosphere::OnActivate() {
    RenderSettings& render = RenderSettings::Current();
    if (sky_) render.sky = sky_;
    render.fog = fog_;
    render.ambient = ambient_;
}

}  // namespace stuntway::game
