/*
 * Shares the player's own tracks as files and starts a run on one of them. Both paths work on the
 * folder from TracksDataFolder, which follows --data-dir and not an autopilot's throwaway folder.
 * A start loads the track, checks it, loads the saved progress, and only then begins the run and
 * asks for the gameplay scene.
 */
#include "app/PlayerTrackStart.h"

#include <spdlog/fmt/fmt.h>

#include "core/GameAssets.h"
#include "core/PlayerTrackRun.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/system/DataFolder.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/SplashSceneBuilder.h"
#include "track/LevelFileWriter.h"
#include "track/PlayerTracks.h"
#include "track/TrackCheck.h"

namespace stuntway::app {

std::filesystem::path TracksDataFolder(const Options& options) {
    DataFolderSettings folder;
    if (!options.dataDir.empty()) folder.overridePath = options.dataDir;
    return DataFolder::Locate(folder).Root();
}

// An import file takes precedence: the export runs only when importTrack is empty. Any failure
// exits with 2, as a bad flag does.
TransferResult TransferTrack(const Options& options, const std::filesystem::path& dataFolder) {
    game::PlayerTracks tracks(dataFolder);
    const game::TrackFileResult done = options.importTrack.empty()
                                           ? tracks.Export(options.exportTrack, options.exportTrackTo)
                                           : tracks.Import(options.importTrack);
    return {done.ok ? kExitOk : kExitUsage, "stuntway: " + done.message};
}

// On failure returns null with the reason in whyNot, before progress, sound or scenes are touched.
// The returned watch belongs to the engine, so the caller must not delete it.
game::GameplayLevelWatch* StartPlayerTrack(Engine& engine, const std::string& name,
                                           const std::filesystem::path& dataFolder, std::string& whyNot) {
    const game::TrackFileResult loaded = game::PlayerTracks(dataFolder).Load(name);
    if (!loaded.ok) {
        whyNot = loaded.message;
        return nullptr;
    }
    // The loaded level is written back to text, and that same text is both checked and handed to
    // the run, so what passed the checks is what gets played.
    const std::string text = game::WriteLevelFile(*loaded.level);
    const game::TrackCheck check = game::CheckTrackText(text, name);
    if (!check.level) {
        whyNot = fmt::format("it does not pass the checks yet: {}", check.errors.front().Format());
        return nullptr;
    }
    // As for a shipped level: the saved progress is loaded first, so a save keeps what it holds.
    if (game::SaveManager* save = game::SaveManager::Instance()) save->LoadProgress();
    game::MakeAudioPlayerWithoutStartUp(engine);
    auto& database = *game::GameAssets::Of(engine).Progress();
    game::PlayerTrackRun::Of(engine).Begin({.name = name,
                                            .levelText = text,
                                            .era = check.level->id.mode,
                                            .returnScene = std::string(game::scenes::kMainMenu)},
                                           database);
    // The run is begun and this watch added before the scene is requested, so both are in place
    // once gameplay becomes active.
    auto& watch = engine.AddSystem<game::GameplayLevelWatch>(check.level->id, name, check.level->definition.time);
    engine.Scenes().LoadScene(game::scenes::kGameplay);
    return &watch;
}

}  // namespace stuntway::app
