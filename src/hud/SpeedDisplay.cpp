/*
 * Writes the active car's speed to the HUD each frame, without its sign and rounded to the nearest
 * whole number: -12.6 shows as 13, and no car shows as 0.
 */
#include "hud/SpeedDisplay.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

namespace stuntway::game {

void SpeedDisplay::OnFrame() {
    if (!speedText) return;
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    const CarController* controller = car ? car->GetComponent<CarController>() : nullptr;
    const float kmh = controller ? std::abs(controller->SpeedKmh()) : 0.0f;
    speedText->text = std::to_string(static_cast<int>(std::lround(kmh)));
}

}  // namespace stuntway::game
