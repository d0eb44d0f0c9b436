#pragma once
// One car of the garage: its number, mode, price and the four stat fractions, and the badges and
// labels that tell whether it is owned, can be bought in this mode, or belongs to another mode.
#include <memory>

#include "core/DataManager.h"
#include "core/GameSetting.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Animator;
class Button;
class Image;
class Text;
}  // namespace stuntway

namespace stuntway::game {

class GarageVehicleTemplate : public Component {
public:
    std::shared_ptr<DataManager> database;
    GameSetting vehicleGameMode = GameSetting::present;
    int vehicleId = 0;
    /// Owned; set once the number is in `unLockedVehicles`, never cleared.
    bool isUnLocked = false;
    int purchasePrice = 0;
    Ref<Image> lockButton;
    Ref<Text> WrongModeText;
    Ref<Button> buyButton;
    Ref<Button> selectButton;
    Ref<Text> vehiclePrice;
    float topSpeed = 0.5f;
    float acceleration = 0.5f;
    float handling = 0.5f;
    float durability = 0.5f;
    Ref<Animator> animator;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    /// Refreshes the badges and labels from the progress.
    void VehicleInit();
};

}  // namespace stuntway::game
