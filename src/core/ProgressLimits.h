#pragma once
// The ranges the progress values must keep so that the mode and level screens can show them:
// open-level indices 0..maxLevelCount, open-mode index 0..2, owned cars 0..maxVehicleCount-1,
// control schemes 0..3, and a wallet of 0..kWalletMaximum. Everything that raises a progress
// value goes through these helpers (every cash credit through CreditWallet); saved text is
// checked with them when it is read.
#include <limits>
#include <string_view>

#include "core/DataManager.h"
#include "core/DataSaveTemplate.h"
#include "core/GameSetting.h"

namespace stuntway::game {

inline constexpr int kHighestGameMode = 2;
inline constexpr int kHighestControlScheme = 3;
/// The most cash a wallet holds: the largest value of the saved member, a 32-bit integer.
/// Credits past it are cut off there instead of wrapping to a negative sum.
inline constexpr int kWalletMaximum = std::numeric_limits<int>::max();

/// Adds `amount` of cash to the wallet, no higher than kWalletMaximum, and returns the new sum.
/// Every reward goes through it (level reward, double reward, garage offers, daily reward) and
/// is traced as "RewardPaid REWARD PAID WALLET", with the amount that fitted. A negative amount
/// is a caller's fault: it is logged and changes nothing.
int CreditWallet(DataManager& database, int amount, std::string_view reward = "Cash");

/// The open-level field of `mode`, or nullptr for a value outside the three modes.
int* OpenLevelField(DataManager& database, GameSetting mode);

/// Raises the open-level index of `mode` by one, no higher than maxLevelCount. False when it was
/// already there or the mode is unknown.
bool RaiseOpenLevel(DataManager& database, GameSetting mode);

/// Raises unLockedGameModes by one, no higher than kHighestGameMode. False when all were open.
bool RaiseOpenGameModes(DataManager& database);

/// Brings every member of a record read from storage into range, with a warning per member
/// it had to change. Owned cars outside the range are dropped; the rest are clamped. Levels and
/// cars are left alone when the asset lacks the count to judge them by.
void KeepInRange(DataSaveTemplate& record, const DataManager& database);

}  // namespace stuntway::game
