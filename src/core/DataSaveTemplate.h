#pragma once
// The persistent part of the progress asset, as one record. Member order is the order of the
// saved JSON text.
#include <vector>

namespace stuntway::game {

struct DataSaveTemplate {
    int unLockedGameModes = 0;
    int unLockedLevels_Modern = 0;
    int unLockedLevels_Retro = 0;
    int unLockedLevels_Futuristic = 0;
    std::vector<int> vehiclesUnlocked;
    int walletAmount = 0;
    int currentPlayerController = 0;
};

}  // namespace stuntway::game
