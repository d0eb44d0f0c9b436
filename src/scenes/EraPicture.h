#pragma once
// A picture of each era's world, drawn in code: the present's city skyline with a ramp jump at
// dusk, the ruined world's wrecks under a dust-red sun, the future's neon grid and floating
// track under the stars. The mode cards, the level tiles and the loading screen show it.
#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/ColorTheme.h"
#include "platform/render/Texture.h"

namespace stuntway::game {

inline constexpr int kEraPictureWidth = 320;
inline constexpr int kEraPictureHeight = 200;

/// Draws `era`'s picture at kEraPictureWidth x kEraPictureHeight.
Bitmap DrawEraPicture(ThemeId era);
/// The picture of `era` as a texture, drawn once a run.
std::shared_ptr<const Texture> EraPicture(ThemeId era);

}  // namespace stuntway::game
