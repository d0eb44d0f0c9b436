/*
 * Sets one car's buttons, lock and labels from the shared progress each time the car is activated.
 * Two answers decide what shows: whether the car is owned, and whether the current mode is the
 * car's own.
 */
#include "menus/GarageVehicleTemplate.h"

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

namespace {

void Show(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

const char* WrongModeNotice(GameSetting mode) {
    switch (mode) {
        case GameSetting::future:
            return "Available in Futuristic Mode";
        case GameSetting::PostApocalyptic:
            return "Available in Retro Mode";
        case GameSetting::present:
            return "Available in Present Mode";
    }
    // Reached only by a value outside the three named modes.
    return "";
}

}  // namespace

void GarageVehicleTemplate::OnCreate() {
    animator = Object().GetComponent<Animator>();
}

void GarageVehicleTemplate::OnActivate() {
    VehicleInit();
}

void GarageVehicleTemplate::OnDeactivate() {
    // The stage turns the car; the next visit starts it facing the camera again.
    Object().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GarageVehicleTemplate::VehicleInit() {
    if (animator) animator->SetBool("WingsOpen", true);
    const auto& owned = database->unLockedVehicles;
    // This only raises the flag, so a car already marked as owned stays owned even when its number
    // is not in the list.
    if (std::find(owned.begin(), owned.end(), vehicleId) != owned.end()) isUnLocked = true;
    const bool sameMode = database->currentGameMode == vehicleGameMode;
    // An unowned car shows the buy button and the lock in its own mode, but the lock and the
    // notice in another. An owned car shows the select button in its own mode and just the notice
    // elsewhere.
    Show(buyButton ? &buyButton->Object() : nullptr, !isUnLocked && sameMode);
    Show(lockButton ? &lockButton->Object() : nullptr, !isUnLocked);
    if (WrongModeText) WrongModeText->text = WrongModeNotice(vehicleGameMode);
    if (vehiclePrice) vehiclePrice->text = isUnLocked ? "Purchased" : "$ " + std::to_string(purchasePrice);
    Show(WrongModeText ? &WrongModeText->Object() : nullptr, !sameMode);
    Show(selectButton ? &selectButton->Object() : nullptr, isUnLocked && sameMode);
}

}  // namespace stuntway::game
