/*
 * Picks one of three skins by game mode and copies its sprites onto the HUD's widgets. OnActivate
 * chooses, SpawnHudUI walks the slots and Dress handles one button. Unset widgets are skipped, so
 * a scene may leave out parts.
 */
#include "hud/ChangeUI.h"

#include "platform/engine/SceneObject.h"

namespace stuntway::game {

void ChangeUI::OnActivate() {
    if (!database) return;
    // Stays null for an unlisted mode or a skin that was not set, and the HUD then keeps its look.
    const GameplayHudUi* skin = nullptr;
    switch (database->currentGameMode) {
        case GameSetting::present:
            skin = present.get();
            break;
        case GameSetting::PostApocalyptic:
            skin = postApocalyptic.get();
            break;
        case GameSetting::future:
            skin = future.get();
            break;
    }
    if (skin) SpawnHudUI(*skin);
}

void ChangeUI::Dress(Button* button, const SpritePtr& normal, const StateSprites& states) {
    if (!button) return;
    // The button's image is its target image when it has one, else the image on its object.
    Image* image = button->targetImage ? button->targetImage.Get() : button->Object().GetComponent<Image>();
    // A null sprite is copied too, so a skin with a missing entry clears the picture rather than
    // keeping the scene's.
    if (image) image->sprite = normal;
    button->sprites = states;
}

void ChangeUI::SpawnHudUI(const GameplayHudUi& asset) {
    if (steeringWheel) steeringWheel->sprite = asset.steeringWheel;
    Dress(speedPadel.Get(), asset.speedPadelNormal, asset.speedPadStates);
    Dress(backPadal.Get(), asset.backPadelNormal, asset.backPadStates);
    Dress(handBreak.Get(), asset.brakeNormal, asset.brakeStates);
    Dress(nitro.Get(), asset.nitrosNormal, asset.nitrosStates);
    Dress(leftSteering.Get(), asset.leftSteeringNormal, asset.leftSteeringStates);
    Dress(rightSteering.Get(), asset.rightSteeringNormal, asset.rightSteeringStates);
    Dress(pause.Get(), asset.pauseNormal, asset.pauseStates);
    if (timer) timer->sprite = asset.timeNormal;
    // Converts to float before dividing; in whole numbers 128 / 255 would be 0 instead of about
    // 0.5.
    const glm::vec4 colour = glm::vec4(asset.speedDisplayColor) / 255.0f;
    for (const Ref<Text>& text : speedDisplay) {
        if (text) text->color = colour;
    }
    if (speedBg) speedBg->sprite = asset.speedDisplayBg;
    Dress(resetVehicle.Get(), asset.resetVehicle, asset.resetVehicleState);
    Dress(changeCamera.Get(), asset.changeCamera, asset.changeCameraState);
}

}  // namespace stuntway::game
