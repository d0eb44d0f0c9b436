/*
 * Makes the gameplay scene's materials, textures and skies and keeps them in one shared object.
 * SharedGameplayArt runs MakeArt on its first call, which fills the track, the scenery, the
 * celebrations and the skies in turn. Wire then gives the game manager the parts that change with
 * the mode, while TrackIn combines the common track look with one mode's own pieces. Materials are
 * held by shared pointer, so a change made to one shows up wherever that material is used.
 */
#include "scenes/GameplayArt.h"

#include "core/GameManager.h"
#include "platform/render/ColorTheme.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/Texture.h"
#include "scenes/UiKit.h"

namespace stuntway::game {
namespace {

std::shared_ptr<Material> Lit(glm::vec3 color, const char* name) {
    return Material::Make(ShaderKind::Lit, glm::vec4(color, 1.0f), name);
}

// The colour is set twice, as base colour and as emission, so the material glows in the same hue
// it is painted in.
std::shared_ptr<Material> Glow(glm::vec3 color, const char* name) {
    auto material = Material::Make(ShaderKind::Emissive, glm::vec4(color, 1.0f), name);
    material->SetEmissionColor(color);
    return material;
}

std::shared_ptr<Material> Textured(const std::shared_ptr<Texture>& texture, glm::vec2 scale,
                                   const char* name) {
    // The base colour is white so that the texture keeps its own colours instead of being tinted.
    auto material = Lit(glm::vec3(1.0f), name);
    material->SetMainTexture(texture);
    material->SetTextureScale(scale);
    return material;
}

/// The same picture darker and bluer: a boulder under the night sky.
std::shared_ptr<Texture> NightVersion(const Texture& day) {
    // A local bitmap takes the darkening, so the day texture stays as it was.
    Bitmap pixels = day.Pixels();
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            const glm::vec4 c = pixels.ColorAt(x, y);
            // Blue is cut least, which shifts the hue as well as the brightness: a grey of 0.5 in
            // each channel becomes 0.175, 0.2, 0.3. Alpha is kept.
            pixels.Set(x, y, {c.r * 0.35f, c.g * 0.4f, c.b * 0.6f, c.a});
        }
    }
    // The boulder material repeats its picture across the surface, so the night picture needs
    // repeat wrapping as well.
    return std::make_shared<Texture>(std::move(pixels), TextureSettings{.wrap = TextureWrap::Repeat},
                                     "boulder night");
}

void MakeTrackArt(GameplayArt& art) {
    art.presentTrack = ProceduralTextures::Asphalt(2);
    art.postApocalypticTrack = ProceduralTextures::Asphalt(2, {0.85f, 0.6f, 0.2f}, 7);
    art.futureTrack = ProceduralTextures::NeonGrid({0.1f, 0.9f, 1.0f}, 4);
    // One texture tile is one road width along and across.
    art.trackMaterial = Textured(art.presentTrack, {0.1f, 0.1f}, "track");
    // The road uses the very material that Wire gives the manager, so a texture swapped into it
    // there appears on the road at once. A separate copy here would break that link.
    art.track.road = art.trackMaterial;
    art.track.arch = Textured(ProceduralTextures::Stripes({0.1f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, 4),
                              {0.3f, 0.3f}, "finish arch");
    // Tinted, with a bright sheen at grazing angles, so a glass bridge reads as glass.
    art.track.glass = Material::Make(ShaderKind::Lit, {0.45f, 0.8f, 1.0f, 0.55f}, "glass");
    // The colour's alpha of 0.55 is meant for blending, so the material is marked transparent as
    // well.
    art.track.glass->SetTransparent(true);
    art.track.glass->SetGloss(1.0f);
    art.track.plastic = Lit({0.95f, 0.5f, 0.1f}, "plastic");
    art.track.pickup = Glow({1.0f, 0.85f, 0.1f}, "pickup");
    art.track.chevrons = Textured(
        ProceduralTextures::Chevrons({1.0f, 0.82f, 0.1f}, {0.12f, 0.12f, 0.12f}, 1), {1.0f, 1.0f}, "chevrons");
    art.track.brakeMarks =
        Textured(ProceduralTextures::Stripes({0.85f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, 6), {0.1f, 0.1f},
                 "brake marks");
}

void MakeSceneryArt(GameplayArt& art) {
    // Building fronts: lit office windows in town, dark broken panes in the ruins.
    art.presentPropTexture = ProceduralTextures::Facade({0.62f, 0.6f, 0.56f}, {0.2f, 0.32f, 0.45f}, 5, 256, 5);
    art.postPropTexture = ProceduralTextures::Facade({0.42f, 0.27f, 0.17f}, {0.06f, 0.05f, 0.05f}, 2, 256, 4);
    art.futurePropTexture = ProceduralTextures::NeonGrid({0.9f, 0.2f, 1.0f}, 6);
    art.sidePropsMaterial = Textured(art.presentPropTexture, {0.08f, 0.08f}, "side props");
    art.sidePropsMaterial->SetGloss(0.25f);
    art.boulderDayTexture = ProceduralTextures::Concrete(11);
    // Derived from the day texture, so it has to come after the line that makes it.
    art.boulderNightTexture = NightVersion(*art.boulderDayTexture);
    art.boulderMaterial = Textured(art.boulderDayTexture, {0.2f, 0.2f}, "boulders");
    auto stripes = [](glm::vec3 a, glm::vec3 b, const char* name) {
        return Textured(ProceduralTextures::Stripes(a, b, 2), {0.25f, 0.25f}, name);
    };
    // The ground and the scenery's paint come from each level's palette (LevelLookStyle).
    art.modes[0] = {stripes({0.9f, 0.1f, 0.1f}, {0.95f, 0.95f, 0.95f}, "present rail"),
                    Textured(ProceduralTextures::Concrete(9), {0.15f, 0.15f}, "concrete pillars")};
    // Each assignment replaces the whole entry, and the braces leave out the celebration, which
    // falls back to empty. MakeCelebrations therefore has to run after this function. The indices
    // must match the numeric values of GameSetting, because Mode() casts the setting to an index
    // without a range check.
    art.modes[1] = {stripes({0.85f, 0.6f, 0.1f}, {0.15f, 0.13f, 0.12f}, "post rail"),
                    Textured(ProceduralTextures::Rust(4), {0.2f, 0.2f}, "rusted pillars")};
    art.modes[2] = {Glow({0.1f, 0.8f, 1.0f}, "future rail"),
                    Textured(ProceduralTextures::NeonGrid({0.9f, 0.2f, 1.0f}, 2), {0.25f, 0.25f}, "neon pillars")};
}

/// The finish celebrates in the colours the era's interface wears, with white for sparkle.
void MakeCelebrations(GameplayArt& art) {
    for (const GameSetting mode : {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future}) {
        const ColorTheme& theme = ColorTheme::Get(ui::ThemeFor(mode));
        FinishCelebrationLook& look = art.modes[static_cast<std::size_t>(mode)].celebration;
        look.colors = {theme.primary, theme.secondary, theme.accent, theme.positive, glm::vec4(1.0f)};
        // The factor of 1.3 can lift a channel above 1: an accent channel of 0.8 becomes 1.04,
        // brighter than the same accent in the confetti.
        look.flash = Glow(glm::vec3(theme.accent) * 1.3f, "finish flash");
    }
}

void MakeSkies(GameplayArt& art) {
    art.presentSky =
        SkyMaterial::MakeGradient({0.25f, 0.5f, 0.9f}, {0.75f, 0.85f, 0.95f}, {0.35f, 0.4f, 0.35f});
    art.presentNightSky = SkyMaterial::MakeNight({0.01f, 0.02f, 0.08f}, {0.08f, 0.1f, 0.2f}, 0.004f);
    art.postApocalypticSky =
        SkyMaterial::MakeGradient({0.55f, 0.4f, 0.3f}, {0.85f, 0.65f, 0.4f}, {0.4f, 0.3f, 0.2f});
    art.futureSky = ProceduralTextures::FutureSky();
    // The shared sky material starts out with the future sky; the other skies are kept beside it
    // for the manager.
    art.skyMaterial = SkyMaterial::MakeTextured(art.futureSky);
}

// MakeCelebrations must follow MakeSceneryArt, which overwrites the mode entries it fills in. The
// other steps do not read each other's results.
GameplayArt MakeArt() {
    GameplayArt art;
    MakeTrackArt(art);
    MakeSceneryArt(art);
    MakeCelebrations(art);
    MakeSkies(art);
    art.carTrim = Lit({0.12f, 0.12f, 0.14f}, "car trim");
    art.tyre = Lit({0.05f, 0.05f, 0.05f}, "tyre");
    return art;
}

}  // namespace

// Being const protects the pointers held here, not the materials behind them, which can still be
// altered through the manager. A new shared texture or sky needs a line here as well as a field in
// GameplayArt.
void GameplayArt::Wire(GameManager& manager) const {
    manager.trackMaterial = trackMaterial;
    manager.presentTrack = presentTrack;
    manager.postApocalypticTrack = postApocalypticTrack;
    manager.futureTrack = futureTrack;
    manager.sidePropsMaterial = sidePropsMaterial;
    manager.presentPropTexture = presentPropTexture;
    manager.postPropTexture = postPropTexture;
    manager.futurePropTexture = futurePropTexture;
    manager.boulderMaterial = boulderMaterial;
    manager.boulderDayTexture = boulderDayTexture;
    manager.boulderNightTexture = boulderNightTexture;
    manager.skyMaterial = skyMaterial;
    manager.futureSky = futureSky;
    manager.presentSky = presentSky;
    manager.presentNightSky = presentNightSky;
    manager.postApocalypticSky = postApocalypticSky;
}

// Starts from a copy of the common look, so setting the three fields that depend on the mode
// leaves the shared track look alone. The materials themselves are not duplicated.
GameplayTrackLook GameplayArt::TrackIn(GameSetting mode) const {
    GameplayTrackLook look = track;
    look.rail = Mode(mode).rail;
    look.support = Mode(mode).support;
    look.celebration = Mode(mode).celebration;
    return look;
}

const GameplayArt& SharedGameplayArt() {
    // A function-local static is built once, on the first call, and C++ guards that step if
    // several threads arrive together. Later calls return the same object, so changes made to its
    // materials last from one scene load to the next.
    static const GameplayArt art = MakeArt();
    return art;
}

}  // namespace stuntway::game
