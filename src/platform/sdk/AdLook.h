#pragma once
// How the stand-in's adverts look: interface objects in the present-day theme, and a generated
// picture per advert unit (a stunt ramp under an evening sky), so every advert on screen is
// plainly one of ours and plainly an advert.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/render/ColorTheme.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stuntway::ad_look {

inline constexpr std::string_view kAdvertisement = "Advertisement";

const ColorTheme& Theme();
/// A sprite of the theme's atlas (drawn once per run).
SpritePtr ThemeSprite(std::string_view name);
/// The picture of an advert unit: the same unit always gives the same picture, drawn once per
/// run. Main thread only.
std::shared_ptr<Texture> Picture(std::string_view unitId, int width, int height);

/// A root canvas in the persistent scene, above every canvas of lower `sortOrder`.
SceneObject& MakeRootCanvas(std::string name, int sortOrder);
/// An object whose rectangle fills its parent.
SceneObject& MakeFill(std::string name, SceneObject& parent);
/// An object whose rectangle sits at `anchor` of its parent (also its pivot), moved by `offset`.
SceneObject& MakeRect(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset = glm::vec2(0.0f));
Image& AddImage(SceneObject& object, glm::vec4 color, std::string_view sprite = {});
Text& AddText(SceneObject& object, std::string text, int fontSize, glm::vec4 color, bool bold = false);

}  // namespace stuntway::ad_look
