#pragma once
// A small showcase scene in one colour theme: an elevated road with kerbs and rails, props, a
// car-shaped mesh, the era's sky and fog, and a HUD-like layer. Used by the render demo and
// the render benchmark.
#include "platform/engine/Event.h"
#include "platform/render/ColorTheme.h"
#include "platform/render/MeshBuilder.h"

namespace stuntway {

class Canvas2D;
class SceneObject;

namespace demo {

/// The car body as one merged mesh (body, cabin, wheels), about 4.2 m long, +z forward.
std::shared_ptr<Mesh> CarMesh(glm::vec4 paint);
/// Builds the 3D part of the scene in the active scene; returns the camera's object.
SceneObject& BuildWorld(ThemeId theme);
/// Registers a painter that draws the HUD in `theme`; keep the subscription while it shows.
[[nodiscard]] Subscription AddHud(Canvas2D& canvas, ThemeId theme);

}  // namespace demo
}  // namespace stuntway
