#pragma once
// Writes a LevelDefinition as a level file in the shipped levels' layout: level-wide members
// first, then one segment a line. What ParseLevelFile reads back from it is the same level.
#include <string>

#include "track/LevelDefinition.h"

namespace stuntway::game {

/// The file text of `level`, ending in a newline. Every number a segment kind takes is written,
/// so the file says what the track is without the reader's defaults.
std::string WriteLevelFile(const LevelDefinition& level);

}  // namespace stuntway::game
