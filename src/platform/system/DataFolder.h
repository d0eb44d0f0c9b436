#pragma once
// Where the per-user data of the game lives: stored settings, the analytics log, downloads.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system/Environment.h"

namespace stuntway {

struct DataFolderSettings {
    /// Takes precedence over everything else when set (the `--data-dir` flag).
    std::optional<std::filesystem::path> overridePath;
    /// The folder name below the user's data home.
    std::string appFolder = "stuntway";
    EnvironmentLookup environment = ProcessEnvironment;
};

/// The per-user data folder: `$XDG_DATA_HOME/<app>`, else `~/.local/share/<app>`, unless an
/// override is given. An Android build constructs it from the app's files folder instead.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    /// Resolves the folder from the settings without touching the disk.
    static DataFolder Locate(const DataFolderSettings& settings = {});

    const std::filesystem::path& Root() const { return root_; }
    /// `Root() / relative`.
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return root_ / relative; }

    /// Creates the folder (and its parents) when missing; false, with a log line, when that fails.
    [[nodiscard]] bool Ensure() const;

private:
    std::filesystem::path root_;
};

}  // namespace stuntway
