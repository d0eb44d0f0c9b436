#pragma once
// The two driving aids a player can switch off on the settings page, the ghost of the best run
// and the landing marker, kept in stored settings under their own keys (on when never set), and
// the calm camera a player can switch on (off when never set): it softens the speed and nitro
// effects on the view for players whom they unsettle.
#include <string_view>

namespace stuntway::game {

inline constexpr std::string_view kGhostCarKey = "GHOST_CAR";
inline constexpr std::string_view kLandingMarkerKey = "LANDING_MARKER";

bool GhostCarShown();
void ShowGhostCar(bool shown);
bool LandingMarkerShown();
void ShowLandingMarker(bool shown);

inline constexpr std::string_view kCalmCameraKey = "CALM_CAMERA";

bool CalmCamera();
void SetCalmCamera(bool calm);

}  // namespace stuntway::game
