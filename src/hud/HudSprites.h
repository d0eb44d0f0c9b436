#pragma once
// The HUD's sprites in each mode's colour theme: the theme atlases of the render layer plus,
// for the driving-control icons, the state variants a skin's button sprite sets name:
// "<name>.lit" (highlighted), "<name>.pressed" and "<name>.dim" (disabled), and "arrow_left",
// the mirror image of the right-pointing arrow, with its variants. Atlases are drawn
// on first use and shared for the run.
#include <string_view>

#include "platform/render/ColorTheme.h"
#include "platform/render/Sprite.h"

namespace stuntway::game {

/// The sprite `name` (optionally with a state suffix) of `theme`; nullptr, with a warning, for
/// a name no atlas holds.
SpritePtr HudSprite(ThemeId theme, std::string_view name);

/// Sets `theme` from "present", "post" or "future"; false (theme untouched) for any other word.
bool ThemeFromName(std::string_view name, ThemeId& theme);

}  // namespace stuntway::game
