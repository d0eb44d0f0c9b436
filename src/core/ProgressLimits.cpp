/*
 * Keeps progress values within the ranges the game can show. The raising helpers and CreditWallet
 * change the live database one step at a time, while KeepInRange repairs a saved record, taking
 * the level and car counts from the database. Values that a repair changes are logged.
 */
#include "core/ProgressLimits.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"

namespace stuntway::game {

namespace {
void Clamp(int& value, int low, int high, std::string_view member) {
    // std::clamp needs its low bound no higher than its high one, so the high bound is lifted to
    // `low` if it lies below.
    const int kept = std::clamp(value, low, std::max(low, high));
    if (kept == value) return;
    Log().warn("progress: {} {} is outside {}..{}; using {}", member, value, low, high, kept);
    value = kept;
}

// Logs each bad number first, then erases them together, so the loop does not run over a changing
// vector. With 10 cars, 0 to 9 stay and 10 is dropped.
void DropUnknownCars(std::vector<int>& cars, int carCount) {
    const auto isUnknown = [carCount](int car) { return car < 0 || car >= carCount; };
    for (int car : cars) {
        if (isUnknown(car)) Log().warn("progress: owned car {} is not a car number; dropped", car);
    }
    std::erase_if(cars, isUnknown);
}
}  // namespace

// The pointer leads into `database` itself, so writing through it changes the live progress.
int* OpenLevelField(DataManager& database, GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return &database.unLockedLevels_Modern;
        case GameSetting::PostApocalyptic:
            return &database.unLockedLevels_Retro;
        case GameSetting::future:
            return &database.unLockedLevels_Futuristic;
    }
    return nullptr;
}

bool RaiseOpenLevel(DataManager& database, GameSetting mode) {
    int* field = OpenLevelField(database, mode);
    // The index may reach maxLevelCount itself: with a count of 20, 19 rises to 20 and 20 is
    // refused. A count of 0 refuses an index of 0 as well.
    if (!field || *field >= database.maxLevelCount) return false;
    *field = std::max(*field + 1, 0);
    return true;
}

bool RaiseOpenGameModes(DataManager& database) {
    if (database.unLockedGameModes >= kHighestGameMode) return false;
    // A negative index restarts at 0 instead of climbing one by one: -5 becomes 0, not -4.
    database.unLockedGameModes = std::max(database.unLockedGameModes + 1, 0);
    return true;
}

int CreditWallet(DataManager& database, int amount, std::string_view reward) {
    if (amount < 0) {
        Log().error("progress: a credit of {} is negative; the wallet stays at {}", amount, database.playerWallet);
        return database.playerWallet;
    }
    // A negative wallet counts as empty; subtracting it directly would overflow the int. With the
    // wallet 100 below the maximum, a credit of 250 pays 100 and logs 150 as not paid.
    const int room = kWalletMaximum - std::max(database.playerWallet, 0);
    if (amount > room) {
        Log().warn("progress: the wallet is full; {} of a credit of {} not paid", amount - room, amount);
    }
    const int paid = std::min(amount, room);
    database.playerWallet = std::max(database.playerWallet, 0) + paid;
    TraceEvent("RewardPaid", {reward, paid, database.playerWallet});
    return database.playerWallet;
}

void KeepInRange(DataSaveTemplate& record, const DataManager& database) {
    Clamp(record.unLockedGameModes, 0, kHighestGameMode, "unLockedGameModes");
    // An asset without its counts (its file was missing) cannot judge levels or cars; cutting
    // them to nothing would lose the player's progress at the next save.
    if (database.maxLevelCount > 0) {
        Clamp(record.unLockedLevels_Modern, 0, database.maxLevelCount, "unLockedLevels_Modern");
        Clamp(record.unLockedLevels_Retro, 0, database.maxLevelCount, "unLockedLevels_Retro");
        Clamp(record.unLockedLevels_Futuristic, 0, database.maxLevelCount, "unLockedLevels_Futuristic");
    } else {
        Log().warn("progress: the progress asset has no level count; open levels kept as saved");
    }
    if (database.maxVehicleCount > 0) {
        DropUnknownCars(record.vehiclesUnlocked, database.maxVehicleCount);
    } else {
        Log().warn("progress: the progress asset has no car count; owned cars kept as saved");
    }
    if (record.walletAmount < 0) {
        Log().warn("progress: walletAmount {} is negative; using 0", record.walletAmount);
        record.walletAmount = 0;
    }
    // An unknown scheme falls back to 0 and not to the nearest bound: 7 becomes 0, not 3.
    if (record.currentPlayerController < 0 || record.currentPlayerController > kHighestControlScheme) {
        Log().warn("progress: currentPlayerController {} is not a control scheme; using 0",
                   record.currentPlayerController);
        record.currentPlayerController = 0;
    }
}

}  // namespace stuntway::game
