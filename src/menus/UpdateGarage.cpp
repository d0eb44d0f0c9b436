/*
 * Chooses one of three picture sets by the current game mode and copies its sprites onto the
 * garage's images. The choice is made on each activation, so a mode changed while the garage was
 * hidden shows when it opens again.
 */
#include "menus/UpdateGarage.h"

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

namespace stuntway::game {

namespace {
void SetPicture(const Ref<Image>& image, const SpritePtr& sprite) {
    // Only the image is tested; a null sprite is assigned as it is.
    if (image) image->sprite = sprite;
}
}  // namespace

void UpdateGarage::OnActivate() {
    Log().info("Vehicle Selection - On Enable");
    // Stays null when the mode's asset is not set, and the garage then keeps the pictures it has.
    const GarageUiAsset* asset = nullptr;
    switch (database->currentGameMode) {
        case GameSetting::future:
            asset = futureAsset.get();
            break;
        case GameSetting::PostApocalyptic:
            asset = postAsset.get();
            break;
        case GameSetting::present:
            asset = presentAsset.get();
            break;
    }
    if (asset) UpdateGarageUI(*asset);
}

void UpdateGarage::UpdateGarageUI(const GarageUiAsset& asset) {
    SetPicture(backButton, asset.backNormalState);
    SetPicture(topBarBg, asset.topBackground);
    SetPicture(statsBg, asset.statsBackground);
    // One index runs through all three image arrays and the asset's icons, so these must have the
    // same length and order.
    for (std::size_t i = 0; i < statsIcons.size(); ++i) {
        SetPicture(statsIcons[i], asset.statsIcons[i]);
        SetPicture(statsBarHollow[i], asset.sliderHollow);
        SetPicture(statsBarFilled[i], asset.sliderfilled);
    }
    SetPicture(nextButton, asset.nextBtnNormal);
    SetPicture(prevButton, asset.previousBtnNormal);
    SetPicture(selectButton, asset.selectBtnNormal);
    SetPicture(watchVideoButton, asset.watchVideoNormal);
}

}  // namespace stuntway::game
