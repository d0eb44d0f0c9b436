#pragma once
// A car drawn in profile in code: the small car of the era pictures, and the portrait of the
// player's car that the level-complete panel shows in the car's own paint.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Bitmap.h"
#include "platform/render/Texture.h"
#include "track/CarCatalog.h"

namespace stuntway::game {

/// A car facing right, `length` pixels long, centred on `centre`: body, cabin with glass and
/// two rimmed wheels.
void DrawCarProfile(Bitmap& picture, glm::vec2 centre, float length, glm::vec4 paint, glm::vec4 glass);

inline constexpr int kCarPortraitWidth = 360;
inline constexpr int kCarPortraitHeight = 200;

/// `look`'s car on a spotlit floor, its trim along the sills, on a transparent ground.
Bitmap DrawCarPortrait(const CarLook& look);

}  // namespace stuntway::game
