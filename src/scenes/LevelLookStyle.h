#pragma once
// What a level's look comes to on screen: its file's choices (time of day, palette, dressing,
// density) with the mode's own look filling what the file leaves out, and the colours, light and
// scenery mix each choice stands for. Plain data, so the choices can be checked without a window.
#include <array>

#include <glm/vec3.hpp>

#include "core/GameSetting.h"
#include "track/LevelDefinition.h"

namespace stuntway::game {

/// Every choice made: the file's, or the mode's where the file is silent.
struct ResolvedLook {
    TimeOfDay time = TimeOfDay::Day;
    Palette palette = Palette::Meadow;
    Dressing dressing = Dressing::Town;
    float density = 0.45f;

    friend bool operator==(const ResolvedLook&, const ResolvedLook&) = default;
};

/// `look` with the mode's look behind it. Present-mode levels the game manager plays at night
/// (every even level after the first) default to night, so sky and boulders agree.
ResolvedLook ResolveLook(const LevelLook& look, GameSetting mode, int levelIndex);

/// The light of a time of day: the sky's colours, the sun and the ambient light.
struct DaylightStyle {
    glm::vec3 zenith;
    glm::vec3 horizon;
    glm::vec3 skyGround;
    bool stars = false;
    glm::vec3 sunColor;
    float sunIntensity = 1.0f;
    float sunPitch = 50.0f;  ///< degrees below the horizon the sun shines down at
    float sunYaw = -35.0f;
    glm::vec3 ambient;
    glm::vec3 fog;
    float fogEnd = 900.0f;
    glm::vec3 skyTint;  ///< a textured sky (the future mode's) is multiplied by this
};
const DaylightStyle& DaylightOf(TimeOfDay time);

/// The colours of a palette: the ground, the bright scenery accent (foliage, warning paint,
/// neon), the dark scenery frames (trunks, wrecks, tower frames) and the haze it tints the air with.
struct PaletteStyle {
    glm::vec3 ground;
    glm::vec3 accent;
    glm::vec3 dark;
    glm::vec3 haze;
};
const PaletteStyle& PaletteOf(Palette palette);

/// The kinds of scenery prop the environment builder can stand around a track.
enum class PropKind { Building, Tower, House, Warehouse, Tree, Boulder, Mesa, RustTower, Wreck, NeonTower, Pylon };
inline constexpr int kPropKinds = 11;

/// A dressing as the share of each kind of prop among the props it places (the shares add to 1).
using DressingMix = std::array<float, kPropKinds>;
const DressingMix& MixOf(Dressing dressing);

}  // namespace stuntway::game
