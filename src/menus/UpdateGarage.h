/*
 * Holds one picture set per game mode together with the images to be painted. OnActivate selects
 * the set from the database, and UpdateGarageUI paints whichever set it is given without looking
 * at the mode.
 */
#pragma once
// Re-skins the garage's interface for the current mode from that mode's GarageUiAsset.
#include <array>
#include <memory>

#include "core/DataManager.h"
#include "menus/GarageUiAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Image;
}

namespace stuntway::game {

class UpdateGarage : public Component {
public:
    // Must be set before activation: OnActivate reads the mode from it without a null test.
    std::shared_ptr<DataManager> database;
    std::shared_ptr<const GarageUiAsset> postAsset;
    std::shared_ptr<const GarageUiAsset> presentAsset;
    std::shared_ptr<const GarageUiAsset> futureAsset;
    Ref<Image> backButton;
    Ref<Image> topBarBg;
    Ref<Image> statsBg;
    // Index i in these three arrays is one stat row: its icon, the hollow bar and the filled bar.
    std::array<Ref<Image>, 4> statsIcons;
    std::array<Ref<Image>, 4> statsBarHollow;
    std::array<Ref<Image>, 4> statsBarFilled;
    Ref<Image> nextButton;
    Ref<Image> prevButton;
    Ref<Image> selectButton;
    Ref<Image> watchVideoButton;

    void OnActivate() override;

    void UpdateGarageUI(const GarageUiAsset& asset);
};

}  // namespace stuntway::game
