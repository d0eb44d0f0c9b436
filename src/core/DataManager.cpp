/*
 * Assigns a fresh player's values in place, so holders of the object see the reset.
 */
#include "core/DataManager.h"

namespace stuntway::game {

void DataManager::ResetGameData() {
    // These differ from the member initializers: currentLevel starts at 10 there, and
    // maxLevelCount at 0.
    currentLevel = 0;
    unLockedLevels_Modern = 0;
    unLockedLevels_Retro = 0;
    unLockedLevels_Futuristic = 0;
    maxLevelCount = 9;
    playerLife = 1;
    playerMaxHealth = 500.0f;
    playerWallet = 0;
    currentController = 0;
    currentVehicle = 0;
    firstModeInitVehicle = 3;
    secondModeInitVehicle = 0;
    thirdModeInitVehicle = 7;
    unLockedVehicles.clear();
    currentGameMode = GameSetting::present;
    unLockedGameModes = 0;
    newModeUnlocked = false;
}

}  // namespace stuntway::game
