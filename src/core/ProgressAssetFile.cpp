#include "core/ProgressAssetFile.h"

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

namespace stuntway::game {

namespace {
// The mode is an enumeration, which the record reader does not know: it is read as an integer.
struct ModeField {
    int currentGameMode = 0;
};
}  // namespace

// GCC 12 at -O2 follows the record reader's vector branch into the one-int ModeField, where it
// can never run, and warns that the vector copy reads past it (a known -Warray-bounds false
// positive inside the standard library). Silenced for this function only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
bool ReadProgressAsset(std::string_view text, DataManager& asset) {
    constexpr std::string_view kWhat = "progress asset";
    ModeField mode{static_cast<int>(asset.currentGameMode)};
    if (!ReadJsonRecord(text, mode, {{"currentGameMode", &ModeField::currentGameMode}}, kWhat)) {
        return false;
    }
    using D = DataManager;
    DataManager read = asset;
    const bool ok = ReadJsonRecord(text, read,
                                   {
                                       {"currentLevel", &D::currentLevel},
                                       {"unLockedLevels_Modern", &D::unLockedLevels_Modern},
                                       {"unLockedLevels_Retro", &D::unLockedLevels_Retro},
                                       {"unLockedLevels_Futuristic", &D::unLockedLevels_Futuristic},
                                       {"maxLevelCount", &D::maxLevelCount},
                                       {"playerLife", &D::playerLife},
                                       {"playerMaxHealth", &D::playerMaxHealth},
                                       {"playerWallet", &D::playerWallet},
                                       {"currentController", &D::currentController},
                                       {"currentVehicle", &D::currentVehicle},
                                       {"maxVehicleCount", &D::maxVehicleCount},
                                       {"firstModeInitVehicle", &D::firstModeInitVehicle},
                                       {"secondModeInitVehicle", &D::secondModeInitVehicle},
                                       {"thirdModeInitVehicle", &D::thirdModeInitVehicle},
                                       {"unLockedVehicles", &D::unLockedVehicles},
                                       {"unLockedGameModes", &D::unLockedGameModes},
                                       {"maxGameModeCount", &D::maxGameModeCount},
                                       {"newModeUnlocked", &D::newModeUnlocked},
                                   },
                                   kWhat);
    if (!ok) return false;
    read.currentGameMode = static_cast<GameSetting>(mode.currentGameMode);
    asset = std::move(read);
    return true;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

DataManager LoadProgressAsset(const std::filesystem::path& file) {
    DataManager asset;
    // The shipped asset is a few hundred bytes; anything near the cap is not it.
    constexpr std::size_t kMaxBytes = 1u << 20;
    const RegularFileRead read = ReadRegularFile(file, kMaxBytes);
    if (!read.Read()) {
        Log().error("progress asset: cannot read {} ({}); using a newly made asset", file.string(), read.error);
        return asset;
    }
    if (!ReadProgressAsset(read.text, asset)) {
        Log().error("progress asset: {} not used; using a newly made asset", file.string());
    }
    return asset;
}

}  // namespace stuntway::game
