/*
 * Picks the data folder from the override, then XDG_DATA_HOME, then HOME, then the current
 * directory; the first usable one wins, and only Ensure creates it.
 */
#include "platform/system/DataFolder.h"

#include <system_error>

#include "platform/engine/Log.h"

namespace stuntway {

DataFolder DataFolder::Locate(const DataFolderSettings& settings) {
    if (settings.overridePath && !settings.overridePath->empty()) {
        return DataFolder(*settings.overridePath);
    }
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = settings.environment("XDG_DATA_HOME")) {
        std::filesystem::path home(*xdg);
        // "/data" gives "/data/stuntway" with the default app folder; an empty or relative value
        // falls through to HOME.
        if (home.is_absolute()) return DataFolder(home / settings.appFolder);
    }
    if (auto home = settings.environment("HOME"); home && !home->empty()) {
        return DataFolder(std::filesystem::path(*home) / ".local" / "share" / settings.appFolder);
    }
    Log().warn("[data-folder] neither XDG_DATA_HOME nor HOME is set; using ./{}", settings.appFolder);
    return DataFolder(std::filesystem::current_path() / settings.appFolder);
}

bool DataFolder::Ensure() const {
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    // The error_code overloads report a failure here instead of throwing, so the caller gets
    // false.
    if (error || !std::filesystem::is_directory(root_, error)) {
        Log().error("[data-folder] cannot create {}: {}", root_.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace stuntway
