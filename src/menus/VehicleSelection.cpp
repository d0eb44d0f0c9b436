/*
 * Runs the garage: shows one car at a time, and handles buying, the video reward and leaving for
 * another scene. _selectedVehicleIndex is the car on show, while database->currentVehicle is the
 * car chosen for play; the two differ while the player looks at a car that is locked or belongs to
 * another mode. The first frame fetches the managers, repairs the stored choice and shows its car;
 * browsing then moves the index and lets SwapVehicles bring the scene and the database into line.
 * Purchases and video cash change the wallet, refresh its text and save.
 */
#include "menus/VehicleSelection.h"

#include <algorithm>
#include <string>

#include "core/LoadingScreen.h"
#include "core/ProgressLimits.h"
#include "core/SaveManager.h"
#include "menus/GarageVehicleTemplate.h"
#include "menus/MenuPlatform.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/NetworkReachable.h"
#include "services/PluginsInitialization.h"

namespace stuntway::game {

namespace {

// The switch has no default, so a compiler can warn when a mode is added without a car. The last
// return covers a value outside the listed modes.
int StartingCar(const DataManager& database, GameSetting mode) {
    switch (mode) {
        case GameSetting::future:
            return database.thirdModeInitVehicle;
        case GameSetting::PostApocalyptic:
            return database.secondModeInitVehicle;
        case GameSetting::present:
            return database.firstModeInitVehicle;
    }
    return database.firstModeInitVehicle;
}

void SetFill(const Ref<Image>& bar, float fill) {
    if (bar) bar->SetFillAmount(fill);
}

}  // namespace

void VehicleSelection::OnCreate() {
    // At scale 0 anything that runs on scaled time would stand still in the garage, so normal
    // speed is set whatever it was before.
    Time::SetScale(1.0f);
    instance = Self<VehicleSelection>();
}

void VehicleSelection::OnFirstFrame() {
    Log().info("Vehicle Selection - On Start");
    _loadingScreen = LoadingScreen::Instance();
    _saveManager = SaveManager::Instance();
    _audioManager = AudioManager::Instance;
    StoredSettings& settings = StoredSettings::Main();
    settings.SetInt(kFirstRunKey, 1);
    if (database->currentGameMode == GameSetting::present && newVehicleUnLocked) {
        newVehicleUnLocked->SetActive(database->unLockedLevels_Modern == 0);
    }
    settings.SetInt(kNewVehicleUnLockedKey, 0);
    settings.SetInt(kFirstRunKey, 0);
    ShowWallet();
    FirstTimeCamAndCarUpdate();
}

// Gives nullptr for an index out of range, an empty slot or an object without the component. A
// non-null result therefore also proves that vehicles[index] can be used.
GarageVehicleTemplate* VehicleSelection::Template(int index) const {
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return nullptr;
    const Ref<SceneObject>& car = vehicles[static_cast<std::size_t>(index)];
    return car ? car->GetComponent<GarageVehicleTemplate>() : nullptr;
}

// Settles which car is shown first. currentVehicle is compared with vehicleId and later used as an
// index into vehicles, so a car's vehicleId must equal its place in the list.
void VehicleSelection::FirstTimeCamAndCarUpdate() {
    DataManager& data = *database;
    // Only an empty list is filled, with the starting cars of the three modes; a list with entries
    // is left alone.
    if (data.unLockedVehicles.empty()) {
        data.unLockedVehicles = {data.firstModeInitVehicle, data.secondModeInitVehicle,
                                 data.thirdModeInitVehicle};
    }
    const GarageVehicleTemplate* current = nullptr;
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
        if (auto* car = Template(i); car && car->vehicleId == data.currentVehicle) current = car;
    }
    // The stored car stays only if it is in the garage and belongs to the current mode. With a
    // present car stored and the future mode chosen, thirdModeInitVehicle takes its place.
    if (!current || current->vehicleGameMode != data.currentGameMode) {
        data.currentVehicle = StartingCar(data, data.currentGameMode);
    }
    if (!Template(data.currentVehicle)) {
        // The progress names a car the garage does not have: a set-up fault, shown as car 0.
        Log().error("VehicleSelection: no garage car {}; showing car 0", data.currentVehicle);
        data.currentVehicle = 0;
        // Without a car 0 there is nothing to show, and going on would dereference a null
        // template.
        if (!Template(0)) return;
    }
    _selectedVehicleIndex = data.currentVehicle;
    // Only switches the chosen car on; the others stay as they are until SwapVehicles runs.
    vehicles[static_cast<std::size_t>(_selectedVehicleIndex)]->SetActive(true);
    // The bars would otherwise show the scene's values beside the first car until a browse.
    UpdateVehicleStats(*Template(_selectedVehicleIndex));
}

void VehicleSelection::PreviousVehicle() {
    const int count = static_cast<int>(vehicles.size());
    if (count == 0) return;
    // With ten cars, going back from 0 leads to 9.
    _selectedVehicleIndex = _selectedVehicleIndex <= 0 ? count - 1 : _selectedVehicleIndex - 1;
    SwapVehicles();
}

void VehicleSelection::NextVehicle() {
    const int count = static_cast<int>(vehicles.size());
    // An empty list must leave here, since the remainder by 0 below is undefined.
    if (count == 0) return;
    // With ten cars, 9 + 1 leaves remainder 0, the first car.
    _selectedVehicleIndex = (_selectedVehicleIndex + 1) % count;
    SwapVehicles();
}

// Walks the whole list, so exactly the selected car ends up active whichever was shown before.
void VehicleSelection::SwapVehicles() {
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
        const Ref<SceneObject>& car = vehicles[static_cast<std::size_t>(i)];
        if (!car) continue;
        if (i != _selectedVehicleIndex) {
            car->SetActive(false);
            continue;
        }
        car->SetActive(true);
        const GarageVehicleTemplate* shown = Template(i);
        // A locked car or one of another mode can be looked at, but the last car that qualified
        // stays the choice for play.
        if (shown && shown->vehicleGameMode == database->currentGameMode && shown->isUnLocked) {
            database->currentVehicle = i;
        }
    }
    if (const GarageVehicleTemplate* shown = Template(_selectedVehicleIndex)) UpdateVehicleStats(*shown);
}

void VehicleSelection::UpdateVehicleStats(const GarageVehicleTemplate& selectedVehicle) {
    SetFill(currentTopSpeed, selectedVehicle.topSpeed);
    SetFill(currentAcceleration, selectedVehicle.acceleration);
    SetFill(currentHandling, selectedVehicle.handling);
    SetFill(currentDurability, selectedVehicle.durability);
}

// A wallet equal to the price is enough: 500 buys a car for 500 and leaves 0. A refusal returns
// before anything has changed.
void VehicleSelection::PurchaseVehicle() {
    GarageVehicleTemplate* car = Template(_selectedVehicleIndex);
    if (!car) return;
    DataManager& data = *database;
    if (data.playerWallet < car->purchasePrice) {
        if (notEnoughCash) notEnoughCash->SetActive(true);
        return;
    }
    data.playerWallet -= car->purchasePrice;
    data.currentVehicle = car->vehicleId;
    ShowWallet();
    auto& owned = data.unLockedVehicles;
    // Looks first, so a car is not listed twice.
    if (std::find(owned.begin(), owned.end(), car->vehicleId) == owned.end()) owned.push_back(car->vehicleId);
    if (vehicleLockImage) vehicleLockImage->Object().SetActive(false);
    if (buyButton) buyButton->SetActive(false);
    if (selectVehicleBtn) selectVehicleBtn->Object().SetActive(true);
    car->VehicleInit();
    // Saving comes last, so one save covers the wallet, the chosen car and the owned list.
    if (_saveManager) _saveManager->SaveProgress();
}

void VehicleSelection::showRewardedVideo() {
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) {
        Log().info("VehicleSelection: no advertising controller; no video for cash");
        return;
    }
    // The handler keeps a handle and tests it when it runs, so a reward arriving after the garage
    // is gone does not touch a dead object.
    ads->AskForReward(RewardOffer::VehicleSelectionEarnCash, *this, [self = Self<VehicleSelection>()] {
        if (self) self->EarnCash();
    });
    if (!NetworkReachable()) return;
    if (!PluginsInitialization::isPluginInitialized) return;
    // Arms one payout. EarnCash pays only while this is false and sets it to true afterwards, so
    // it has to be cleared before the video is requested.
    PluginsInitialization::isRewarded = false;
    ads->ApplyMediationAlgoForRewardedVideos();
}

void VehicleSelection::EarnCash() {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->isVehicleSelectionEarnCash = false;
    // A second call for the same video stops here, with its offer flag already cleared.
    if (PluginsInitialization::isRewarded) return;
    CreditWallet(*database, kVideoCash, RewardOfferName(RewardOffer::VehicleSelectionEarnCash));
    ShowWallet();
    if (_saveManager) _saveManager->SaveProgress();
    PluginsInitialization::isRewarded = true;
}

void VehicleSelection::ChangeLevel(std::string_view levelName) {
    // The advert depends on the plugins and the ads manager, but the scene load below does not
    // wait for either.
    if (levelName == "GamePlay" && PluginsInitialization::isPluginInitialized) {
        if (AdsManager* ads = AdsManager::instance.Get()) ads->showAdmobCrossPromotion();
    }
    if (_loadingScreen) _loadingScreen->LoadScene(levelName);
}

void VehicleSelection::ClickSound() {
    if (_audioManager && soundAssets) _audioManager->PlaySFX(soundAssets->buttonPress);
}

// The label holds a copy of the amount, so the methods here that change the wallet call this
// afterwards.
void VehicleSelection::ShowWallet() {
    if (walletText) walletText->text = "$ " + std::to_string(database->playerWallet);
}

}  // namespace stuntway::game
