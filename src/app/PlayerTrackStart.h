#pragma once
// The program's ways to one of the player's own tracks: playing it straight from the command
// line (`--level track:NAME`), and sharing it (`--export-track NAME FILE`, `--import-track FILE`).
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/SaveTransfer.h"

namespace stuntway {
class Engine;
}

namespace stuntway::game {
class GameplayLevelWatch;
}

namespace stuntway::app {

/// The folder whose tracks/ the options mean: --data-dir, else the player's own data folder, even
/// for a demo that plays on a throwaway one.
std::filesystem::path TracksDataFolder(const Options& options);

/// Runs --export-track or --import-track.
TransferResult TransferTrack(const Options& options, const std::filesystem::path& dataFolder);

/// Sets `engine` up to play the player's track `name` from `dataFolder` and loads the gameplay
/// scene; the watch of the run, or nullptr with the reason in `whyNot`.
game::GameplayLevelWatch* StartPlayerTrack(Engine& engine, const std::string& name,
                                           const std::filesystem::path& dataFolder, std::string& whyNot);

}  // namespace stuntway::app
