#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/FramePacing.h"
#include "app/DataFolderProblem.h"
#include "app/PlatformSetup.h"
#include "app/QualityControl.h"
#include "app/PlayerTrackStart.h"
#include "app/SaveTransfer.h"
#include "app/ScriptPlayer.h"
#include "app/ThrowawayFolder.h"
#include "app/TreeDump.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/system/DataFolder.h"
#include "platform/system/DataFolderLock.h"
#include "platform/system/LeftTemporaries.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/UiSystem.h"
#include "core/ContentFolder.h"
#include "core/DataManager.h"
#include "core/GameAssets.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "menus/MainMenu.h"
#include "scenes/DevResultKeys.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "platform/system/SystemServices.h"
#include "scenes/SceneList.h"
#include "scenes/SplashSceneBuilder.h"
#include "services/CrossPromotionSettings.h"
#include "track/Vibrate.h"

namespace stuntway::app {

namespace {

bool DisplayAvailable() {
    // A variable that is set but empty counts as unset, so DISPLAY= with nothing after it still
    // means no display.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // SDL's offscreen driver draws with EGL and needs no display server: screenshots and
    // render tests use it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || offscreen;
}

// Read whole before anything starts: a script that cannot run as written stops the program
// before the data folder is made or the game has played a frame of it.
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& file, bool headless) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parsed = ParseScript(text.str());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stuntway: %s: %s\n", file.c_str(), parsed.error.c_str());
        return std::nullopt;
    }
    for (const ScriptStep& step : parsed.steps) {
        if (step.kind != ScriptStep::Kind::Screenshot) continue;
        if (headless) {
            std::fprintf(stderr, "stuntway: %s: screenshot needs a window; a headless run draws nothing\n", file.c_str());
            return std::nullopt;
        }
        if (const std::string why = OutputFileProblem(step.argument); !why.empty()) {
            std::fprintf(stderr, "stuntway: %s: screenshot %s: %s\n", file.c_str(), step.argument.c_str(), why.c_str());
            return std::nullopt;
        }
    }
    return parsed.steps;
}

bool LimitReached(const Options& options, Engine& engine) {
    if (options.frames && engine.GetClock().Frame() >= *options.frames) return true;
    // The small tolerance absorbs rounding in a clock built from many steps: ten steps of 0.1 add
    // up to 0.9999999999999999, which must count as reaching a limit of 1 second instead of
    // costing one more frame.
    if (options.seconds && engine.GetClock().RealTime() + 1e-9 >= *options.seconds) return true;
    return false;
}

spdlog::level::level_enum LogLevel(Verbosity verbosity) {
    switch (verbosity) {
        case Verbosity::Quiet:
            return spdlog::level::warn;
        case Verbosity::Verbose:
            return spdlog::level::debug;
        case Verbosity::Normal:
            break;
    }
    // Normal leaves the switch by its break and lands here, so every path returns a level.
    return spdlog::level::info;
}

// Whether this run holds the data folder; says why not otherwise. A lock that cannot be taken
// for any reason is refused like a held one: two games on one folder lose each other's results.
bool LockHeld(const DataFolderLock& lock, const std::filesystem::path& folder) {
    switch (lock.Result()) {
        case DataFolderLock::Outcome::kHeld:
            return true;
        case DataFolderLock::Outcome::kInUse:
            std::fprintf(stderr, "stuntway: the data folder %s is in use by another running game\n", folder.c_str());
            return false;
        case DataFolderLock::Outcome::kUnlockable:
            break;
    }
    std::fprintf(stderr,
                 "stuntway: the data folder %s cannot be locked (%s), so another running game could save over "
                 "this one; not starting\n",
                 folder.c_str(), lock.Error().c_str());
    return false;
}

// --export-save and --import-save: always on the player's own data folder (or --data-dir),
// never on a demo's throwaway one, and under the folder's lock like a game.
int TransferSave(const Options& options) {
    DataFolderSettings folder;
    if (!options.dataDir.empty()) folder.overridePath = options.dataDir;
    const std::filesystem::path dataDir = DataFolder::Locate(folder).Root();
    if (const std::string why = DataFolderProblem(dataDir); !why.empty()) {
        std::fprintf(stderr, "stuntway: %s %s %s\n", options.dataDir.empty() ? "the data folder" : "--data-dir",
                     dataDir.c_str(), why.c_str());
        return kExitUsage;
    }
    const DataFolderLock lock = DataFolderLock::Take(dataDir);
    if (!LockHeld(lock, dataDir)) return kExitUsage;
    const std::filesystem::path settingsFile = dataDir / StoredSettings::kFileName;
    const TransferResult done = options.exportSave.empty() ? ImportSave(settingsFile, options.importSave)
                                                           : ExportSave(settingsFile, options.exportSave);
    std::fprintf(done.exitCode == 0 ? stdout : stderr, "%s\n", done.message.c_str());
    return done.exitCode;
}

}  // namespace

int RunGame(Options options) {
    const auto started = std::chrono::steady_clock::now();
    Log().set_level(LogLevel(options.verbosity));
    // Before the display is looked at: a machine without one still has the player's save.
    if (!options.exportSave.empty() || !options.importSave.empty()) return TransferSave(options);
    if (!options.screenshotPath.empty()) {
        if (const std::string why = OutputFileProblem(options.screenshotPath); !why.empty()) {
            std::fprintf(stderr, "stuntway: --screenshot %s: %s\n", options.screenshotPath.c_str(), why.c_str());
            return kExitUsage;
        }
    }
    // Sharing a track runs no game: it needs no display and never touches a demo's folder.
    if (!options.exportTrack.empty() || !options.importTrack.empty()) {
        const TransferResult done = TransferTrack(options, TracksDataFolder(options));
        std::fprintf(done.exitCode == 0 ? stdout : stderr, "%s\n", done.message.c_str());
        return done.exitCode;
    }
    if (!options.headless && !DisplayAvailable()) {
        if (!options.screenshotPath.empty()) {
            std::fprintf(stderr, "stuntway: --screenshot needs a window, and no display is available\n");
            return kExitUsage;
        }
        std::printf("stuntway: no display available; running the autopilot demo headless\n");
        options.headless = true;
        options.autopilot = true;
        if (!options.level && options.playerTrack.empty()) options.level = game::LevelId{};
        if (!options.frames && !options.seconds) options.seconds = 90.0;
    }

    std::optional<std::vector<ScriptStep>> steps;
    if (!options.scriptFile.empty()) {
        steps = LoadScript(options.scriptFile, options.headless);
        if (!steps) return kExitUsage;
    }

    EngineConfig config;
    config.headless = options.headless;
    // Read before a demo swaps in its throwaway folder: the player's tracks stay where they are.
    const std::filesystem::path tracksFolder = TracksDataFolder(options);
    // A demo (the car drives itself) must not open levels or book cash on the player's own save.
    std::optional<ThrowawayFolder> demoFolder;
    DataFolderSettings folder;
    if (!options.dataDir.empty()) {
        folder.overridePath = options.dataDir;
    } else if (options.autopilot) {
        demoFolder.emplace();
        if (demoFolder->Path().empty()) {
            std::fprintf(stderr, "stuntway: no throwaway data folder for the autopilot; name one with --data-dir\n");
            return kExitUsage;
        }
        folder.overridePath = demoFolder->Path();
        Log().info("autopilot: playing on a throwaway data folder (--data-dir keeps one)");
    }
    config.dataDir = DataFolder::Locate(folder).Root();
    if (const std::string why = DataFolderProblem(config.dataDir); !why.empty()) {
        std::fprintf(stderr, "stuntway: %s %s %s\n", options.dataDir.empty() ? "the data folder" : "--data-dir",
                     config.dataDir.c_str(), why.c_str());
        return kExitUsage;
    }
    // Held until the program ends: a second instance on this folder would save over this one.
    const DataFolderLock lock = DataFolderLock::Take(config.dataDir);
    if (!LockHeld(lock, config.dataDir)) return kExitUsage;
    RemoveLeftTemporaries(config.dataDir);
    // The window outlives the engine: systems and components release GL resources on the way out.
    Platform platform;
    Engine engine(config);
    platform = SetUpPlatform(engine, options, config.dataDir);
    game::Vibrate::UseBridge(&engine.GetSystem<SystemServices>()->Bridge());
    game::RegisterGamePrefabs(engine);
    game::RegisterGameScenes(engine);
    auto& promotion = game::CrossPromotionSettings::Of(engine);
    if (options.promotionHost) promotion.contentHost = *options.promotionHost;
    if (options.storeDetails) promotion.appDetailsAddress = *options.storeDetails;

    if (options.resetProgress) game::ResetProgressAsset(engine);

    std::optional<FramePacer> pacer;
    double frameBudget = 1.0 / 60.0;
    if (platform.window) {
        const FramePacerSettings pacing = PacingFor(options, *platform.window, engine.Settings());
        pacer.emplace(pacing);
        if (pacing.framesPerSecond > 0.0) frameBudget = 1.0 / pacing.framesPerSecond;
        // A synced swap waits out the rest of the period inside the frame: only a missed
        // display refresh is a long frame then.
        frameBudget *= platform.window->SwapInterval() != 0 ? 1.25 : 0.9;
    }
    QualityControl quality(*platform.render, engine.Settings(), options.quality, frameBudget);
    bool sceneChanged = false;
    Subscription sceneWatch = engine.Scenes().SceneActivated.Subscribe([&sceneChanged](Scene&) { sceneChanged = true; });

    Subscription trace;
    if (options.trace) {
        trace = ListenToTrace([](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
    }

    if (steps) {
        engine.AddSystem<ScriptPlayer>(
            std::move(*steps),
            [](SceneObject& target) {
                UiSystem* ui = UiSystem::Current();
                return ui && ui->TapObject(target);
            },
            [] {
                UiSystem* ui = UiSystem::Current();
                Pressable* focused = ui ? ui->Focus().Focused() : nullptr;
                return focused ? focused->Object().Name() : std::string();
            },
            [&platform](const std::string& path) { return platform.render && platform.render->Screenshot(path); });
    }

    game::GameplayLevelWatch* watch = nullptr;
    if (options.level) {
        const game::LevelId id = *options.level;
        if (const game::LevelRead read = game::ReadLevel(id, game::ContentFolder()); read.Broken()) {
            std::fprintf(stderr, "stuntway: level %s cannot be played: %s\n", game::LevelIdText(id).c_str(),
                         read.errors.front().c_str());
            return 2;
        }
        // Straight into a level skips the start-up scene, which loads the saved progress; load
        // it here, or the level's completion would save the built-in values over it.
        if (game::SaveManager* save = game::SaveManager::Instance()) save->LoadProgress();
        game::MakeAudioPlayerWithoutStartUp(engine);
        game::PrepareLevelRun(*game::GameAssets::Of(engine).Progress(), id);
        watch = &engine.AddSystem<game::GameplayLevelWatch>(id);
        engine.Scenes().LoadScene(game::scenes::kGameplay);
    } else if (!options.playerTrack.empty()) {
        std::string whyNot;
        watch = StartPlayerTrack(engine, options.playerTrack, tracksFolder, whyNot);
        if (!watch) {
            std::fprintf(stderr, "stuntway: track %s cannot be played: %s\n", options.playerTrack.c_str(), whyNot.c_str());
            return kExitUsage;
        }
    } else {
        engine.Scenes().LoadScene(0);
    }
    game::SetGameplayAutopilot(options.autopilot);
    game::MainMenu::developmentAids = options.dev;
    game::DevResultKeys::enabled = options.dev;

    // The first scene becomes active at the end of a frame and is drawn in the next.
    enum class FirstPicture { NoScene, SceneBuilt, Shown } firstPicture = FirstPicture::NoScene;
    while (!engine.QuitRequested() && !LimitReached(options, engine) && !(watch && watch->Finished())) {
        const auto frameStart = std::chrono::steady_clock::now();
        engine.RunFrame();
        const auto frameEnd = std::chrono::steady_clock::now();
        const double work = std::chrono::duration<double>(frameEnd - frameStart).count();
        const bool race = engine.Scenes().ActiveScene().Name() == game::scenes::kGameplay;
        if (firstPicture == FirstPicture::SceneBuilt) {
            Log().debug("[start] first picture {:.2f} s after start", std::chrono::duration<double>(frameEnd - started).count());
            firstPicture = FirstPicture::Shown;
        }
        if (sceneChanged && firstPicture == FirstPicture::NoScene) firstPicture = FirstPicture::SceneBuilt;
        quality.AfterFrame(work, race, std::exchange(sceneChanged, false));
        if (pacer) {
            // A race always runs at full rate; a menu left untouched may idle.
            pacer->SetIdleAllowed(!race);
            pacer->EndFrame(engine.GetInput().EventsThisFrame());
        }
    }

    if (options.dumpTree) {
        const TreeDumpScope scope = options.dumpInactive ? TreeDumpScope::All : TreeDumpScope::Active;
        std::fputs(DumpTree(engine, UiDumpSuffix, scope).c_str(), stdout);
    }
    // Checked at start: what still fails here is a window that did not open, or the disk.
    const bool screenshotMissing = !options.screenshotPath.empty() && !platform.render->Screenshot(options.screenshotPath);
    if (screenshotMissing) std::fprintf(stderr, "stuntway: no screenshot written to %s\n", options.screenshotPath.c_str());
    game::Vibrate::UseBridge(nullptr);  // the bridge goes with the engine's services
    int exitCode = engine.ExitCode();
    if (watch && exitCode == 0) {
        const game::LevelRunResult& result = watch->Result();
        if (result.outcome == game::LevelRunOutcome::Running) {
            // --frames or --seconds ended the run before the level did: neither won nor lost.
            std::printf("result: stopped %s after %.1f s (limit %g s)\n", result.Label().c_str(),
                        engine.GetClock().RealTime(), result.limit);
        } else {
            std::printf("%s\n", result.Line().c_str());
        }
        exitCode = result.outcome == game::LevelRunOutcome::Completed ? 0 : 1;
        // A level run is also a check that its result reached the disk: a completion that was
        // not saved is not a success.
        engine.Settings().SaveIfChanged();
        if (const std::string& why = engine.Settings().WriteError(); !why.empty()) {
            std::printf("stuntway: progress could not be saved in %s: %s\n", config.dataDir.c_str(), why.c_str());
            exitCode = 1;
        }
    }
    if (screenshotMissing && exitCode == kExitOk) exitCode = kExitFailed;
    std::fflush(stdout);
    return exitCode;
}

}  // namespace stuntway::app
