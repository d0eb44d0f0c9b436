#pragma once
// A top-down map of a laid-out level, drawn into a picture: the road shaded by its height (so
// climbs, drops and spirals read), ramps, breakable floors, brake zones, the arcs of the jumps and
// the paths of the rides, checkpoints, pickups, the finish, the start and the AI car's start and destination.
// For level designers and the level docs; the game itself never draws it.
#include "platform/render/Bitmap.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

/// The colours the map uses, so a legend can name them.
namespace map_colors {
inline constexpr glm::vec4 kBackground{0.1f, 0.12f, 0.14f, 1.0f};
inline constexpr glm::vec4 kRoadLow{0.3f, 0.32f, 0.36f, 1.0f};   ///< the lowest road of the level
inline constexpr glm::vec4 kRoadHigh{0.9f, 0.9f, 0.84f, 1.0f};   ///< the highest
inline constexpr glm::vec4 kRamp{1.0f, 0.55f, 0.1f, 1.0f};
inline constexpr glm::vec4 kRail{0.85f, 0.2f, 0.2f, 1.0f};
inline constexpr glm::vec4 kGlass{0.45f, 0.85f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPlastic{1.0f, 0.75f, 0.2f, 1.0f};
inline constexpr glm::vec4 kBrake{0.9f, 0.1f, 0.1f, 0.45f};
inline constexpr glm::vec4 kJump{1.0f, 0.9f, 0.1f, 1.0f};
inline constexpr glm::vec4 kRide{0.95f, 0.3f, 0.95f, 1.0f};
inline constexpr glm::vec4 kCheckPoint{0.2f, 0.55f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPickup{1.0f, 0.85f, 0.1f, 1.0f};
inline constexpr glm::vec4 kFinish{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kStart{0.2f, 0.9f, 0.3f, 1.0f};
inline constexpr glm::vec4 kAi{0.7f, 0.4f, 1.0f, 1.0f};
}  // namespace map_colors

/// The map of `layout`, north (+z) up, the track fitted into `size` pixels on its longer side.
Bitmap DrawLevelMap(const TrackLayout& layout, int size = 768);

}  // namespace stuntway::game
