#pragma once
// The garage's controller: browses the ten cars with wrap-around, fills the four stat bars,
// buys the shown car with cash, pays the rewarded-video cash, and goes on to the next scene.
// Browsing to an owned car of the current mode chooses it for play at once.
#include <memory>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/SoundAssetsManager.h"

namespace stuntway {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace stuntway

namespace stuntway::game {

class AudioManager;
class GarageVehicleTemplate;
class LoadingScreen;
class SaveManager;

class VehicleSelection : public Component {
public:
    static constexpr int kVideoCash = 500;
    static constexpr std::string_view kFirstRunKey = "FirstRun";
    static constexpr std::string_view kNewVehicleUnLockedKey = "NewVehicleUnLocked";

    /// The live garage.
    static inline Ref<VehicleSelection> instance;

    std::shared_ptr<DataManager> database;
    std::shared_ptr<SoundAssetsManager> soundAssets;
    Ref<SceneObject> newVehicleUnLocked;
    Ref<Text> walletText;
    Ref<Image> vehicleLockImage;
    Ref<SceneObject> buyButton;
    Ref<Button> selectVehicleBtn;
    Ref<SceneObject> notEnoughCash;
    Ref<Image> currentTopSpeed;
    Ref<Image> currentAcceleration;
    Ref<Image> currentHandling;
    Ref<Image> currentDurability;
    /// The ten cars in car-number order; each carries a GarageVehicleTemplate.
    std::vector<Ref<SceneObject>> vehicles;

    void OnCreate() override;
    void OnFirstFrame() override;

    void PreviousVehicle();
    void NextVehicle();
    void SwapVehicles();
    void UpdateVehicleStats(const GarageVehicleTemplate& selectedVehicle);
    void PurchaseVehicle();
    void showRewardedVideo();
    /// The rewarded video's payout; one video pays once.
    void EarnCash();
    /// Loads `levelName`; "GamePlay" shows the cross-promotion advert first.
    void ChangeLevel(std::string_view levelName);
    void ClickSound();

    int SelectedVehicleIndex() const { return _selectedVehicleIndex; }

private:
    void FirstTimeCamAndCarUpdate();
    void ShowWallet();
    GarageVehicleTemplate* Template(int index) const;

    int _selectedVehicleIndex = 0;
    Ref<AudioManager> _audioManager;
    Ref<SaveManager> _saveManager;
    Ref<LoadingScreen> _loadingScreen;
};

}  // namespace stuntway::game
