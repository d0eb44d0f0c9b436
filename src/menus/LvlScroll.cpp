#include "menus/LvlScroll.h"

#include <array>

#include "menus/GameModeLevelData.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace stuntway::game {

namespace {
// Steps for open-level indices 0..13 (13 stands for any higher index). The post-apocalyptic
// panel's slots sit closer, so it takes one step more from index 5 on.
constexpr std::array<int, 14> kStepsWide{0, 0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7};
constexpr std::array<int, 14> kStepsRetro{0, 0, 0, 1, 1, 3, 3, 4, 5, 5, 6, 6, 7, 8};
}  // namespace

std::optional<int> LvlScroll::StepsFor(GameSetting mode, int n) {
    if (!IsKnownMode(mode)) return std::nullopt;
    const auto& table = mode == GameSetting::PostApocalyptic ? kStepsRetro : kStepsWide;
    if (n < 0) n = 0;
    if (n >= static_cast<int>(table.size())) n = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(n)];
}

void LvlScroll::OnCreate() {
    _myTransform = Object().GetComponent<RectTransform>();
}

void LvlScroll::OnActivate() {
    const GameSetting mode = database->currentGameMode;
    if (auto steps = StepsFor(mode, OpenLevelIndex(*database, mode))) _multiplyer = *steps;
    if (!_myTransform) return;
    const float s = static_cast<float>(_multiplyer);
    _myTransform->anchoredPosition.x += (distFactor + 15.0f * s) * s;
}

}  // namespace stuntway::game
