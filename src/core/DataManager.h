#pragma once
// The progress asset: all progress and run-wide choices (mode, level, car, control scheme). One
// object per run, owned by the engine's game assets; every controller holds the same one.
#include <array>
#include <string_view>
#include <vector>

#include "core/GameSetting.h"

namespace stuntway::game {

class DataManager {
public:
    /// A heading of the inspector and the field it starts at.
    struct FieldGroup {
        std::string_view heading;
        std::string_view firstField;
    };
    static constexpr std::array<FieldGroup, 5> kFieldGroups{{
        {"LEVEL DATA", "currentLevel"},
        {"PLAYER DATA", "playerLife"},
        {"VEHICLE DATA", "currentVehicle"},
        {"GAMEPLAY DATA", "currentGameMode"},
        {"TEMPERORY DATA", "newModeUnlocked"},
    }};
    /// The label under which the inspector offers ResetGameData.
    static constexpr std::string_view kResetLabel = "Reset Game";

    // LEVEL DATA
    int currentLevel = 10;
    int unLockedLevels_Modern = 0;
    int unLockedLevels_Retro = 0;
    int unLockedLevels_Futuristic = 0;
    int maxLevelCount = 0;
    // PLAYER DATA
    int playerLife = 1;
    float playerMaxHealth = 0.0f;
    int playerWallet = 0;
    int currentController = 0;
    // VEHICLE DATA
    int currentVehicle = 0;
    int maxVehicleCount = 0;
    int firstModeInitVehicle = 3;
    int secondModeInitVehicle = 0;
    int thirdModeInitVehicle = 7;
    std::vector<int> unLockedVehicles;
    // GAMEPLAY DATA
    GameSetting currentGameMode = GameSetting::present;
    int unLockedGameModes = 0;
    int maxGameModeCount = 0;
    // TEMPERORY DATA
    bool newModeUnlocked = false;

    /// Puts the asset back to a fresh player's values; a development action. Leaves the two
    /// count fields and stored settings alone.
    void ResetGameData();
};

}  // namespace stuntway::game
