#pragma once
// The "Gameplay" scene: the three modes' environments, every level of every mode, the player
// cars, the game manager with its materials, the level manager, the level timer, the driving
// controls and the chase camera.
#include <cstdint>
#include <optional>

#include "platform/engine/Scene.h"

namespace stuntway::game {

void BuildGameplayScene(Scene& scene);

/// Whether the player cars of the next gameplay scenes drive themselves (`--autopilot`).
void SetGameplayAutopilot(bool enabled);
bool GameplayAutopilot();

/// Whether the self-driving cars drive like the human-like driver of this seed (HumanDriver)
/// rather than like the autopilot; none: the autopilot's own way.
void SetGameplayDriver(std::optional<std::uint32_t> seed);
std::optional<std::uint32_t> GameplayDriver();

}  // namespace stuntway::game
