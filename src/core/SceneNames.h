#pragma once
// The scenes of the game, by the names the screens pass. Names match without regard to case,
// so "GamePlay" (the garage's start button) and "Gameplay" are the same scene.
//
// Who moves where:
//   start-up       -> MainMenu          splash after 5 s, or the consent question (own loader)
//   MainMenu       -> ModeSelection     play button, loading screen
//   ModeSelection  -> LevelSelection    a mode is picked, loading screen
//   LevelSelection -> VehicleSelection  a level button; back -> ModeSelection; loading screen
//   VehicleSelection -> Gameplay        start button, loading screen
//   Gameplay -> ModeSelection / VehicleSelection (loading screen), SplashScreen (immediate),
//               Gameplay or VehicleSelection after a completed level (immediate), Gameplay on
//               restart (loading screen)
//   any scene with a timed loader -> build position 1, immediate, after 5 s
#include <string_view>

namespace stuntway::game::scenes {

inline constexpr std::string_view kSplashScreen = "SplashScreen";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kModeSelection = "ModeSelection";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
inline constexpr std::string_view kVehicleSelection = "VehicleSelection";
inline constexpr std::string_view kGameplay = "Gameplay";
// The player's own tracks: the editor (from the main menu) and the list that plays them (beside
// the modes); a run of one of them comes back to the screen that started it.
inline constexpr std::string_view kTrackEditor = "TrackEditor";
inline constexpr std::string_view kMyTracks = "MyTracks";

}  // namespace stuntway::game::scenes
