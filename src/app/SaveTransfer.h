#pragma once
// Moving a player's save between machines: one versioned file that holds every stored setting
// of the game, the progress record among them.
//   {"stuntwaySave":1,"settings":{"format":1,"values":{...}}}
// An import checks the whole file first (its kind and version, every value, a progress record
// that reads whole) and only then replaces the stored settings; what it replaces is kept aside
// beside the settings file.
#include <filesystem>
#include <string>

namespace stuntway::app {

struct TransferResult {
    int exitCode = 0;  ///< 0 done, 1 the data folder could not be read or written, 2 a bad file
    std::string message;
};

/// Writes the save of the data folder's settings file `settingsFile` to `saveFile`.
TransferResult ExportSave(const std::filesystem::path& settingsFile, const std::filesystem::path& saveFile);

/// Replaces the settings in `settingsFile` by those of `saveFile`, when it is a whole save.
TransferResult ImportSave(const std::filesystem::path& settingsFile, const std::filesystem::path& saveFile);

}  // namespace stuntway::app
