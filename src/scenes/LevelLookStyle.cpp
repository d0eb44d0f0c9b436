/*
 * Turns a level's optional look choices into a complete set, then maps each choice to fixed
 * colours, light and prop shares. ResolveLook comes first, and the fields of its result are the
 * keys for DaylightOf, PaletteOf and MixOf. Those three return references to constant tables that
 * are built on first use and last until the program ends, so callers may keep the references. The
 * palette and dressing tables are indexed by the enum's numeric value, so their rows must stay in
 * the order of the enumerators.
 */
#include "scenes/LevelLookStyle.h"

#include "core/GameManager.h"

namespace stuntway::game {
namespace {

// Density is absent because its default is the same in every mode; ResolveLook supplies it.
struct ModeLook {
    TimeOfDay time;
    Palette palette;
    Dressing dressing;
};

// The present mode leaves the switch and takes the final return, which also serves a value that
// matches no case.
ModeLook ModeDefault(GameSetting mode) {
    switch (mode) {
        case GameSetting::PostApocalyptic:
            return {TimeOfDay::Day, Palette::Rust, Dressing::Ruins};
        case GameSetting::future:
            return {TimeOfDay::Night, Palette::Cyan, Dressing::Spires};
        case GameSetting::present:
            break;
    }
    return {TimeOfDay::Day, Palette::Meadow, Dressing::Town};
}

}  // namespace

// Each field falls back on its own. A future-mode level whose file sets only the ice palette comes
// out as night, ice, spires and density 0.45.
ResolvedLook ResolveLook(const LevelLook& look, GameSetting mode, int levelIndex) {
    ModeLook fallback = ModeDefault(mode);
    // This changes the fallback, not the result, so a time written in the file still wins: a night
    // level whose file says dusk is played at dusk.
    if (mode == GameSetting::present && GameManager::IsNightLevel(levelIndex)) fallback.time = TimeOfDay::Night;
    return {look.time.value_or(fallback.time), look.palette.value_or(fallback.palette),
            look.dressing.value_or(fallback.dressing), look.density.value_or(0.45f)};
}

// Sun angles are in degrees. LevelAtmosphere reads sunIntensity as a scale on the palette's haze,
// so changing it also shifts the fog and the gradient or night sky's horizon.
const DaylightStyle& DaylightOf(TimeOfDay time) {
    // Morning light comes low from one side, dusk low from the other; the night has a moon.
    static const DaylightStyle kMorning{.zenith = {0.32f, 0.52f, 0.88f},
                                        .horizon = {0.98f, 0.8f, 0.62f},
                                        .skyGround = {0.4f, 0.38f, 0.34f},
                                        .sunColor = {1.0f, 0.86f, 0.66f},
                                        .sunIntensity = 0.9f,
                                        .sunPitch = 22.0f,
                                        .sunYaw = 70.0f,
                                        .ambient = {0.42f, 0.4f, 0.44f},
                                        .fog = {0.8f, 0.8f, 0.82f},
                                        .fogEnd = 1000.0f,
                                        .skyTint = {1.05f, 0.9f, 0.85f}};
    // A skyTint above 1 brightens the painted sky. That sky takes only the tint from here, so in
    // the future mode zenith, horizon and skyGround do not affect it.
    static const DaylightStyle kDay{.zenith = {0.25f, 0.5f, 0.9f},
                                    .horizon = {0.75f, 0.85f, 0.95f},
                                    .skyGround = {0.35f, 0.4f, 0.35f},
                                    .sunColor = {1.0f, 0.96f, 0.88f},
                                    .sunIntensity = 1.0f,
                                    .sunPitch = 50.0f,
                                    .sunYaw = -35.0f,
                                    .ambient = {0.38f, 0.42f, 0.5f},
                                    .fog = {0.72f, 0.82f, 0.92f},
                                    .fogEnd = 900.0f,
                                    .skyTint = {1.1f, 1.1f, 1.15f}};
    static const DaylightStyle kDusk{.zenith = {0.16f, 0.14f, 0.38f},
                                     .horizon = {1.0f, 0.5f, 0.26f},
                                     .skyGround = {0.25f, 0.18f, 0.16f},
                                     .sunColor = {1.0f, 0.56f, 0.3f},
                                     .sunIntensity = 0.8f,
                                     .sunPitch = 14.0f,
                                     .sunYaw = -120.0f,
                                     .ambient = {0.36f, 0.28f, 0.34f},
                                     .fog = {0.62f, 0.38f, 0.3f},
                                     .fogEnd = 750.0f,
                                     .skyTint = {1.1f, 0.62f, 0.5f}};
    // The stars flag is set only here and makes LevelAtmosphere choose the night sky. The low
    // intensity keeps bright hazes from washing out the dark: meadow's red haze of 0.72 becomes
    // 0.288, and a 0.4 share of it over the fog's 0.05 gives about 0.145.
    static const DaylightStyle kNight{.zenith = {0.01f, 0.02f, 0.08f},
                                      .horizon = {0.08f, 0.1f, 0.2f},
                                      .skyGround = {0.02f, 0.02f, 0.04f},
                                      .stars = true,
                                      .sunColor = {0.55f, 0.62f, 0.9f},
                                      .sunIntensity = 0.4f,
                                      .sunPitch = 40.0f,
                                      .sunYaw = 20.0f,
                                      .ambient = {0.2f, 0.22f, 0.32f},
                                      .fog = {0.05f, 0.06f, 0.12f},
                                      .fogEnd = 650.0f,
                                      .skyTint = {0.7f, 0.7f, 0.85f}};
    switch (time) {
        case TimeOfDay::Morning:
            return kMorning;
        case TimeOfDay::Dusk:
            return kDusk;
        case TimeOfDay::Night:
            return kNight;
        case TimeOfDay::Day:
            break;
    }
    return kDay;
}

// The columns are ground, accent, dark and haze. A new palette needs a row at its enum position
// and a larger array size; a row left out at the end would be filled with zeros. An accent needs
// at least one channel above zero, because LevelAtmosphere divides it by its largest channel.
const PaletteStyle& PaletteOf(Palette palette) {
    static const std::array<PaletteStyle, 13> kPalettes = {{
        /* meadow */ {{0.32f, 0.55f, 0.25f}, {0.2f, 0.5f, 0.2f}, {0.35f, 0.25f, 0.15f}, {0.72f, 0.82f, 0.92f}},
        /* autumn */ {{0.5f, 0.45f, 0.22f}, {0.85f, 0.42f, 0.12f}, {0.32f, 0.2f, 0.12f}, {0.9f, 0.75f, 0.55f}},
        /* harbour */ {{0.36f, 0.42f, 0.46f}, {0.12f, 0.55f, 0.6f}, {0.2f, 0.24f, 0.3f}, {0.6f, 0.72f, 0.8f}},
        /* sand */ {{0.78f, 0.64f, 0.42f}, {0.85f, 0.55f, 0.2f}, {0.45f, 0.3f, 0.18f}, {0.92f, 0.8f, 0.6f}},
        /* neon */ {{0.12f, 0.1f, 0.16f}, {1.0f, 0.2f, 0.7f}, {0.1f, 0.08f, 0.14f}, {0.35f, 0.15f, 0.4f}},
        /* rust */ {{0.55f, 0.45f, 0.32f}, {0.85f, 0.6f, 0.1f}, {0.25f, 0.22f, 0.2f}, {0.8f, 0.62f, 0.42f}},
        /* ash */ {{0.42f, 0.41f, 0.4f}, {0.75f, 0.72f, 0.66f}, {0.2f, 0.2f, 0.21f}, {0.62f, 0.6f, 0.58f}},
        /* toxic */ {{0.42f, 0.48f, 0.2f}, {0.55f, 0.95f, 0.15f}, {0.2f, 0.24f, 0.12f}, {0.6f, 0.72f, 0.32f}},
        /* ember */ {{0.32f, 0.16f, 0.1f}, {1.0f, 0.35f, 0.08f}, {0.16f, 0.08f, 0.06f}, {0.6f, 0.25f, 0.12f}},
        /* cyan */ {{0.2f, 0.3f, 0.9f}, {0.1f, 0.95f, 1.0f}, {0.08f, 0.08f, 0.12f}, {0.12f, 0.06f, 0.22f}},
        /* violet */ {{0.55f, 0.2f, 0.9f}, {0.9f, 0.3f, 1.0f}, {0.1f, 0.05f, 0.14f}, {0.2f, 0.06f, 0.28f}},
        /* gold */ {{0.8f, 0.55f, 0.15f}, {1.0f, 0.78f, 0.2f}, {0.14f, 0.1f, 0.06f}, {0.3f, 0.18f, 0.08f}},
        /* ice */ {{0.7f, 0.82f, 0.9f}, {0.6f, 0.9f, 1.0f}, {0.22f, 0.28f, 0.36f}, {0.7f, 0.8f, 0.9f}},
    }};
    // The index is not range-checked, so the value must be a real enumerator with a row above.
    return kPalettes[static_cast<std::size_t>(palette)];
}

// Both dimensions happen to be 11, but the rows are dressings and the columns are prop kinds.
// Harbour, for instance, reads 0.2 buildings, 0.5 warehouses, 0.1 boulders and 0.2 wrecks, which
// adds up to 1. When a share is changed, another in the same row has to give way to keep that sum.
const DressingMix& MixOf(Dressing dressing) {
    // Shares in PropKind order: building, tower, house, warehouse, tree, boulder, mesa, rust tower,
    // wreck, neon tower, pylon.
    static const std::array<DressingMix, 11> kMixes = {{
        /* park */ {0, 0, 0.1f, 0, 0.7f, 0.2f, 0, 0, 0, 0, 0},
        /* suburb */ {0, 0, 0.5f, 0, 0.4f, 0.1f, 0, 0, 0, 0, 0},
        /* town */ {0.45f, 0, 0, 0, 0.35f, 0.2f, 0, 0, 0, 0, 0},
        /* skyscrapers */ {0.35f, 0.55f, 0, 0, 0.1f, 0, 0, 0, 0, 0, 0},
        /* harbour */ {0.2f, 0, 0, 0.5f, 0, 0.1f, 0, 0, 0.2f, 0, 0},
        /* rocks */ {0, 0, 0, 0, 0.25f, 0.4f, 0.35f, 0, 0, 0, 0},
        /* ruins */ {0, 0, 0, 0, 0, 0.2f, 0, 0.4f, 0.4f, 0, 0},
        /* scrapyard */ {0, 0, 0, 0, 0, 0.2f, 0, 0.1f, 0.7f, 0, 0},
        /* towers */ {0, 0, 0, 0, 0, 0.15f, 0, 0.75f, 0.1f, 0, 0},
        /* spires */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6f, 0.4f},
        /* pylons */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f, 0.75f},
    }};
    return kMixes[static_cast<std::size_t>(dressing)];
}

}  // namespace stuntway::game
