#pragma once
// Dresses the HUD's driving controls and status displays in the current mode's skin when the
// HUD is activated. Only sprites and the speed text colour change; bindings and layout stay.
#include <memory>
#include <vector>

#include "core/DataManager.h"
#include "hud/GameplayHudUi.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

class ChangeUI : public Component {
public:
    std::shared_ptr<DataManager> database;
    std::shared_ptr<GameplayHudUi> postApocalyptic;
    std::shared_ptr<GameplayHudUi> present;
    std::shared_ptr<GameplayHudUi> future;
    Ref<Image> steeringWheel;
    Ref<Button> speedPadel;
    Ref<Button> backPadal;
    Ref<Button> handBreak;
    Ref<Button> nitro;
    Ref<Button> leftSteering;
    Ref<Button> rightSteering;
    Ref<Button> pause;
    Ref<Button> resetVehicle;
    Ref<Button> changeCamera;
    Ref<Image> timer;
    Ref<Image> speedBg;
    std::vector<Ref<Text>> speedDisplay;

    /// Applies the skin of database->currentGameMode; any other value changes nothing.
    void OnActivate() override;
    void SpawnHudUI(const GameplayHudUi& asset);

private:
    static void Dress(Button* button, const SpritePtr& normal, const StateSprites& states);
};

}  // namespace stuntway::game
