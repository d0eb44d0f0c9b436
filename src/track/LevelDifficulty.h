#pragma once
// How hard a level is, as one figure read from its file and its laid-out track: the hazards the
// player must get through, how long the track is and how fast its countdown makes the player
// drive. The level checker prints it, and a mode's levels must rise by it.
#include <optional>

#include "track/LevelCatalog.h"
#include "track/LevelFileError.h"

namespace stuntway::game {

struct LevelDifficulty {
    float hazards = 0.0f;  ///< weighted count of gaps, jumps, rides, floors, brake zones, tight bends
    float length = 0.0f;   ///< the racing line's length, in hundreds of metres, halved
    float pace = 0.0f;     ///< the average speed the countdown asks for, against the cruising speed
    float traffic = 0.0f;  ///< an AI car on the track

    float Total() const { return hazards + length + pace + traffic; }
};

/// The difficulty of `level`; `cruiseSpeed` (m/s) is the open-road speed the pace is measured by.
LevelDifficulty DifficultyOf(const LoadedLevel& level, float cruiseSpeed = 26.0f);

/// The checker's rule that a mode gets harder level by level: an error naming `level`'s file when
/// it is not harder than `before`, the level ahead of it in its mode; nothing when it is.
std::optional<LevelFileError> DifficultyStepError(const LoadedLevel& before, const LoadedLevel& level);

}  // namespace stuntway::game
