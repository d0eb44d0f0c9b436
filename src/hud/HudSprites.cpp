/*
 * Supplies HUD sprites by theme and name from two atlases per theme: the render layer's own, and
 * one of restyled control icons built here. A lookup goes through HudSprite to Sprites, which
 * builds the theme's pair on its first request and keeps it in static storage. Build draws each
 * icon, derives its state variants and packs them. Theme words are matched against the names in
 * the colour themes themselves.
 */
#include "hud/HudSprites.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SpriteArt.h"

namespace stuntway::game {
namespace {

// The icons that act as buttons; panels and bars keep one look.
constexpr std::array<std::string_view, 9> kIcons{
    sprite_names::kArrow,         sprite_names::kPedalGas, sprite_names::kPedalBrake,
    sprite_names::kSteeringWheel, sprite_names::kNitro,    sprite_names::kPause,
    sprite_names::kCamera,        sprite_names::kReset,    sprite_names::kCircle,
};

constexpr std::string_view kArrowLeft = "arrow_left";

// One state look; the suffix is appended to the icon's name to form the sprite name.
struct Variant {
    std::string_view suffix;
    float shade;  // multiplies the colour
    float alpha;  // multiplies the coverage
};
constexpr std::array<Variant, 3> kVariants{
    {{".lit", 1.25f, 1.0f}, {".pressed", 0.62f, 1.0f}, {".dim", 0.55f, 0.45f}}};

// Colour is scaled and capped at 1, so ".lit" turns a channel of 0.9 into 1.0 rather than 1.125.
// Alpha is scaled separately: ".dim" takes 0.8 down to 0.36.
Bitmap Restyle(const Bitmap& source, const Variant& variant) {
    Bitmap out = source;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const glm::vec4 c = source.ColorAt(x, y);
            out.Set(x, y, {glm::min(glm::vec3(c) * variant.shade, glm::vec3(1.0f)), c.a * variant.alpha});
        }
    }
    return out;
}

struct ThemeSprites {
    SpriteAtlas base;
    SpriteAtlas variants;
};

Bitmap Mirrored(const Bitmap& source) {
    Bitmap out(source.Width(), source.Height());
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) out.Set(out.Width() - 1 - x, y, source.ColorAt(x, y));
    }
    return out;
}

// `plain` also adds the unsuffixed picture, needed only where the base atlas has no sprite of that
// name.
void AddWithVariants(std::vector<SpriteImage>& images, const std::string& name, const Bitmap& picture,
                     bool plain) {
    if (plain) images.push_back({name, picture});
    for (const Variant& variant : kVariants)
        images.push_back({name + std::string(variant.suffix), Restyle(picture, variant)});
}

ThemeSprites Build(ThemeId id) {
    const ColorTheme& theme = ColorTheme::Get(id);
    std::vector<SpriteImage> images;
    for (std::string_view icon : kIcons)
        AddWithVariants(images, std::string(icon), SpriteArt::Draw(icon, theme), false);
    // The theme atlases draw arrows pointing right only; steering left needs its mirror image.
    AddWithVariants(images, std::string(kArrowLeft), Mirrored(SpriteArt::Draw(sprite_names::kArrow, theme)),
                    true);
    return {SpriteArt::BuildAtlas(theme),
            SpriteAtlas::Build(std::move(images), "hud states " + std::string(theme.name))};
}

// One once_flag per theme lets concurrent first callers wait for a single build, and leaves unused
// themes undrawn. The returned reference stays valid because the array is static.
const ThemeSprites& Sprites(ThemeId id) {
    static std::array<ThemeSprites, kThemeCount> sprites;
    static std::array<std::once_flag, kThemeCount> built;
    const auto index = static_cast<std::size_t>(id);
    std::call_once(built[index], [&] { sprites[index] = Build(id); });
    return sprites[index];
}

}  // namespace

SpritePtr HudSprite(ThemeId theme, std::string_view name) {
    if (static_cast<int>(theme) >= kThemeCount) theme = ThemeId::Present;
    const ThemeSprites& sprites = Sprites(theme);
    // The base atlas is tried first, so a variant is searched for only when the plain name is not
    // there.
    return sprites.base.Contains(name) ? sprites.base.Find(name) : sprites.variants.Find(name);
}

bool ThemeFromName(std::string_view name, ThemeId& theme) {
    for (int i = 0; i < kThemeCount; ++i) {
        const auto id = static_cast<ThemeId>(i);
        if (ColorTheme::Get(id).name == name) {
            theme = id;
            return true;
        }
    }
    return false;
}

}  // namespace stuntway::game
