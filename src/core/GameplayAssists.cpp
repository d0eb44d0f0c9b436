#include "core/GameplayAssists.h"

#include "platform/engine/StoredSettings.h"

namespace stuntway::game {

namespace {
bool Shown(std::string_view key) {
    return StoredSettings::Main().GetInt(key, 1) != 0;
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

}  // namespace stuntway::game
