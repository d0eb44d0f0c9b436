#pragma once
// Scripts that several whole-program tests walk: written once, so the way a player goes into a
// level reads the same in every test that takes it.
#include <string>

namespace stuntway::testing {

/// From the first launch (consent) through the menus into the first level of the present day,
/// with the garage's advert closed as a player would; ends as the level's intro runs.
inline constexpr const char* kIntoTheFirstLevel = R"(at 1 tap Accept
at 0 wait-scene MainMenu
at 0.5 tap Play
at 0 wait-scene ModeSelection
at 0.5 tap Present
at 0 wait-scene LevelSelection
at 0.5 tap Level 1
at 0 wait-scene VehicleSelection
at 0.5 tap New Vehicle OK
at 1 tap Start
at 0 wait-scene Gameplay
at 4 tap AdCloseButton
)";

/// That walk, then `seconds` more of the level before the script quits.
inline std::string IntoTheFirstLevelFor(int seconds) {
    return std::string(kIntoTheFirstLevel) + "at " + std::to_string(seconds) + " quit\n";
}

}  // namespace stuntway::testing
