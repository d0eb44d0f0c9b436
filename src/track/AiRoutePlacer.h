#pragma once
// Turns the places a level file gives its AI car (metres along the track, a side) into poses on
// the laid-out road. Pure: no objects, so the track builder can call it.
#include <string_view>
#include <vector>

#include "track/LevelDefinition.h"
#include "track/LevelFileError.h"
#include "track/TrackLayout.h"

namespace stuntway::game {

/// The AI car's pivot stands this high above the road; its model is built to match.
inline constexpr float kAiCarPivotHeight = 0.5f;
/// A side of ±1 keeps this far inside the road's edge.
inline constexpr float kAiLaneInset = 1.8f;

/// Sets `layout.ai` from `level.ai`; a place beyond the track's end or over a gap or a scripted
/// section is an error of `file`.
void PlaceAiRoute(const LevelDefinition& level, std::string_view file, TrackLayout& layout,
                  std::vector<LevelFileError>& errors);

}  // namespace stuntway::game
