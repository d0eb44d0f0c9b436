/*
 * Writes the active car's speed to the HUD each frame. The figure comes from the controller, or
 * from the distance covered since the last call when the body has gravity off. That makes ShownKmh
 * depend on being called once per frame.
 */
#include "hud/SpeedDisplay.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

namespace stuntway::game {
namespace {

// A car that moves further than this in one frame has been put somewhere new, not driven.
constexpr float kTeleportDistance = 12.0f;

}  // namespace

float SpeedDisplay::ShownKmh(const SceneObject& car) {
    const glm::vec3 position = car.Position();
    const bool sameCar = lastCar_ == &car;
    const float moved = glm::distance(position, lastPosition_);
    // Stored on every call, whichever source is used, so the first frame of a ride already has a
    // fresh position to measure from.
    lastCar_ = &car;
    lastPosition_ = position;
    const Rigidbody* body = car.GetComponent<Rigidbody>();
    const float dt = Time::Delta();
    // A changed car, a zero time step or a jump of 12 units or more gives no usable distance.
    // Otherwise 0.5 m in 0.02 s is 25 m/s, shown as 90.
    if (body && !body->UsesGravity() && sameCar && dt > 0.0f && moved < kTeleportDistance)
        return moved / dt * 3.6f;
    const CarController* controller = car.GetComponent<CarController>();
    return controller ? std::abs(controller->SpeedKmh()) : 0.0f;
}

void SpeedDisplay::OnFrame() {
    if (!speedText) return;
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    const float kmh = car ? ShownKmh(*car) : 0.0f;
    speedText->text = std::to_string(static_cast<int>(std::lround(kmh)));
}

}  // namespace stuntway::game
