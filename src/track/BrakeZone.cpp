/*
 * Changes the top speed of a car looked up once on the first frame: to the zone's speed on entry
 * and to a fixed one on exit. `_oneTime` makes the two take turns, since an exit counts only after
 * an entry and then arms the zone again.
 */
#include "track/BrakeZone.h"

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"

namespace stuntway::game {

void BrakeZone::OnFirstFrame() {
    if (auto* box = Object().GetComponent<BoxCollider>()) box->SetTrigger(true);
    SceneObject* car = GameManager::Instance ? GameManager::Instance->GiveMeActivePlayer() : nullptr;
    _currentVehicle = car ? car->GetComponent<CarController>() : nullptr;
    if (!_currentVehicle) Log().error("BrakeZone '{}': the player's car has no car controller", Name());
}

void BrakeZone::OnTriggerEnter(Collider& other) {
    if (!_oneTime) return;
    // Whatever enters first uses the zone up, the player's car or not.
    _oneTime = false;
    if (other.Object().CompareTag("Player") && _currentVehicle) _currentVehicle->SetTopSpeedKmh(vehicleSpeed);
}

void BrakeZone::OnTriggerExit(Collider& other) {
    // Anything but the player leaving keeps the zone used up.
    if (!other.Object().CompareTag("Player") || _oneTime) return;
    if (_currentVehicle) _currentVehicle->SetTopSpeedKmh(kExitTopSpeedKmh);
    _oneTime = true;
}

}  // namespace stuntway::game
