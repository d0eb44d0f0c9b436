/*
 * Keeps three player preferences as integers in the main stored settings, with no copy held here.
 */
#include "core/GameplayAssists.h"

#include "platform/engine/StoredSettings.h"

namespace stuntway::game {

namespace {
// A key not yet stored reads as `unset`, so CalmCamera passes 0 to start off; any nonzero value
// counts as on.
bool Shown(std::string_view key, int unset = 1) {
    return StoredSettings::Main().GetInt(key, unset) != 0;
}
void Show(std::string_view key, bool shown) {
    StoredSettings::Main().SetInt(key, shown ? 1 : 0);
}
}  // namespace

bool GhostCarShown() {
    return Shown(kGhostCarKey);
}
void ShowGhostCar(bool shown) {
    Show(kGhostCarKey, shown);
}
bool LandingMarkerShown() {
    return Shown(kLandingMarkerKey);
}
void ShowLandingMarker(bool shown) {
    Show(kLandingMarkerKey, shown);
}
bool CalmCamera() {
    return Shown(kCalmCameraKey, 0);
}
void SetCalmCamera(bool calm) {
    Show(kCalmCameraKey, calm);
}

}  // namespace stuntway::game
