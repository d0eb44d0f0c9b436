#pragma once
// Small builders for the interface objects of the scene builders: canvases, panels, texts,
// progress bars and buttons in one colour theme, so every screen is put together the same way.
// Positions are canvas units of the 1920x1080 reference, origin top-left.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/GameSetting.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ColorTheme.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace stuntway::game::ui {

/// Where a rectangle goes in its parent: an anchor point (0..1 each, also the pivot), a size
/// and an offset from the anchor.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 offset{0.0f};
};

/// The theme of `id`; the start-up and scaffold screens use the present one.
const ColorTheme& Theme(ThemeId id = ThemeId::Present);
/// The theme of a game mode; an unknown mode gets the present one.
ThemeId ThemeFor(GameSetting mode);
/// A sprite of the theme's atlas (each drawn once per run, on first use); nullptr for an
/// unknown name.
SpritePtr KitSprite(std::string_view name, ThemeId theme = ThemeId::Present);

/// A root canvas drawn above every canvas of lower `sortOrder`.
SceneObject& MakeCanvas(std::string name, int sortOrder, SceneObject* parent = nullptr);
/// An object with a rectangle that fills its parent.
SceneObject& MakeFill(std::string name, SceneObject& parent);
/// An object with a rectangle placed in its parent.
SceneObject& MakeRect(std::string name, SceneObject& parent, const Place& place);
/// A plain or sprite image over the whole of `object`'s rectangle.
Image& AddImage(SceneObject& object, glm::vec4 color, std::string_view sprite = {},
                ThemeId theme = ThemeId::Present);
Text& MakeText(std::string name, SceneObject& parent, const Place& place, std::string text, int fontSize,
               glm::vec4 color, TextAlign align = TextAlign::Center, bool bold = false);

/// The display type of titles and big numbers: bold, in a dark rim of the theme with a drop
/// shadow, so it reads on any backdrop, the 3D view included.
Text& MakeDisplayText(std::string name, SceneObject& parent, const Place& place, std::string text,
                      int fontSize, glm::vec4 color, TextAlign align = TextAlign::Center,
                      ThemeId theme = ThemeId::Present);
/// Gives `text` the display type's rim and shadow in `theme`.
void SetDisplayType(Text& text, ThemeId theme = ThemeId::Present);

/// A bar with a back and a horizontally filled front; returns the front.
Image& MakeProgressBar(std::string name, SceneObject& parent, const Place& place, float fill,
                       ThemeId theme = ThemeId::Present);

/// A burst of particles drawn by the interface from the middle of `place` (in `sprite`, or
/// squares when it is empty); it waits for Play.
ParticleSystem& MakeBurst(std::string name, SceneObject& parent, const Place& place, std::string_view sprite,
                          ParticleSettings settings, ThemeId theme = ThemeId::Present);

/// How a button looks: the theme's main button, or a framed panel for the quieter choices.
enum class ButtonStyle { Main, Quiet };

/// A labelled button whose scene wiring calls `onClick`.
Button& MakeButton(std::string name, SceneObject& parent, const Place& place, std::string label,
                   std::function<void()> onClick, ButtonStyle style = ButtonStyle::Main,
                   ThemeId theme = ThemeId::Present);

/// A menu screen in `theme`: a canvas whose content keeps below the top advert banner while it
/// shows, with, unless `title` is empty, a top bar carrying it ("Top Bar", spanning the screen).
/// `backdrop` adds a camera clearing to the theme's dark and a backdrop under the banner too; a
/// screen over a 3D stage leaves them out. Returns the content, where the screen's widgets go.
SceneObject& MakeMenuScreen(std::string_view title, ThemeId theme, bool backdrop = true);
/// The height of the top bar of MakeMenuScreen, in canvas units.
inline constexpr float kTopBarHeight = 150.0f;

}  // namespace stuntway::game::ui
