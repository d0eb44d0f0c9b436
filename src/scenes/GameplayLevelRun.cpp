/*
 * Plays levels in an engine without a window, turns the events of each run into a result, and
 * reports a batch of results with a count of failures. RunLevelHeadless and RunTrackHeadless share
 * RunHeadless, which builds a fresh engine, lets the caller's `prepare` set the progress asset and
 * add a GameplayLevelWatch, and only then loads the gameplay scene. The watch listens to the game
 * manager's events and keeps the first outcome it sees, which stops the engine's loop. CheckLevels
 * reads each level before playing it and adds the file checks, so a level can be completed and
 * still count as failed.
 */
#include "scenes/GameplayLevelRun.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "core/ContentFolder.h"
#include "core/DataManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/PlayerTrackRun.h"
#include "core/SceneNames.h"
#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayRunEvents.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "track/AiRouteCheck.h"
#include "track/CarCatalog.h"
#include "track/LevelDifficulty.h"

namespace stuntway::game {
namespace {

// Seconds allowed beyond the countdown, so that the game's own time-over event can end the run
// first: a 90 s level is cut off at 110 s.
constexpr double kTimeMargin = 20.0;

/// How a run ended, in words: "completed", "time over", ...
std::string_view FailureReason(LevelRunOutcome outcome) {
    // There is no default case, so compilers that check enum switches can point here when an
    // outcome is added. The words are also the "outcome" value in JSON.
    switch (outcome) {
        case LevelRunOutcome::TimeOver:
            return "time over";
        case LevelRunOutcome::LifeOver:
            return "life over";
        case LevelRunOutcome::HealthOver:
            return "health over";
        case LevelRunOutcome::Running:
            return "still running";
        case LevelRunOutcome::Completed:
            return "completed";
        case LevelRunOutcome::FileError:
            return "level file error";
    }
    return "unknown";
}

int StarterCar(const DataManager& database, GameSetting mode) {
    switch (mode) {
        case GameSetting::present:
            return database.firstModeInitVehicle;
        case GameSetting::PostApocalyptic:
            return database.secondModeInitVehicle;
        case GameSetting::future:
            return database.thirdModeInitVehicle;
    }
    return database.firstModeInitVehicle;
}

// Zero stands for a level that does not read; OnAnimate then falls back to a fixed cut-off.
float LevelTime(LevelId id) {
    auto level = LoadLevel(id, ContentFolder());
    return level ? level->definition.time : 0.0f;
}

// Faults of a level's file however the run went: an AI car that cannot reach its destination,
// or a level no harder than the one before it in its mode.
std::vector<LevelFileError> FileErrors(const std::optional<LoadedLevel>& level) {
    // A level that did not read has its errors in the LevelRead already, so there is nothing to
    // add here.
    if (!level) return {};
    std::vector<LevelFileError> errors = CheckAiRoute(*level);
    // The first level of a mode has no predecessor to be compared with.
    if (level->id.index > 0) {
        const auto before = LoadLevel({level->id.mode, level->id.index - 1}, ContentFolder());
        // When the level before does not read, the comparison is skipped, so its fault is not
        // charged to this level.
        if (before) {
            if (auto step = DifficultyStepError(*before, *level)) errors.push_back(*step);
        }
    }
    return errors;
}

}  // namespace

std::string LevelRunResult::Label() const {
    return track.empty() ? LevelIdText(id) : "track:" + track;
}

std::string LevelRunResult::Line() const {
    if (outcome == LevelRunOutcome::Completed) {
        return fmt::format("result: completed {} in {:.1f} s (limit {:g} s)", Label(), seconds, limit);
    }
    return fmt::format("result: failed {}: {}", Label(), FailureReason(outcome));
}

std::string LevelRunResult::JsonLine() const {
    // Widening to double before rounding keeps the float's tail out of the JSON: 42.3f becomes 423
    // after scaling and rounding, then 42.3.
    const auto rounded = [](float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; };
    // nlohmann's default object sorts its keys, so the text comes out in alphabetical order, not
    // in the order written here.
    return nlohmann::json{{"level", Label()},
                          {"outcome", std::string(FailureReason(outcome))},
                          {"seconds", rounded(seconds)},
                          {"limit", limit},
                          {"lives_lost", livesLost},
                          {"health_lost", rounded(healthLost)},
                          {"clean", Clean()}}
        .dump();
}

GameplayLevelWatch::GameplayLevelWatch(LevelId id) {
    result_.id = id;
    result_.limit = LevelTime(id);
}

// The limit is passed in because `id` names a shipped level, and looking it up would give that
// level's countdown instead of the track's.
GameplayLevelWatch::GameplayLevelWatch(LevelId id, std::string track, float limit) {
    result_.id = id;
    result_.track = std::move(track);
    result_.limit = limit;
}

// The callbacks capture `this`, so the watch must stay in place while they are subscribed.
// Attaching before the scene loads means the start signal cannot be missed.
void GameplayLevelWatch::OnAttach(Engine&) {
    subscriptions_.push_back(GameManager::GameStartEvent.Subscribe([this] { startedAt_ = Time::Now(); }));
    subscriptions_.push_back(GameplayRunEvents::FinishCrossed.Subscribe([this] {
        // Only the first crossing counts. It does not end the run; that waits for
        // LevelCompleteEvent.
        if (crossedAt_ < 0.0) crossedAt_ = Time::Now();
    }));
    subscriptions_.push_back(
        GameManager::LevelCompleteEvent.Subscribe([this] { Finish(LevelRunOutcome::Completed); }));
    subscriptions_.push_back(
        GameManager::TimeOverEvent.Subscribe([this] { Finish(LevelRunOutcome::TimeOver); }));
    subscriptions_.push_back(
        GameManager::PlayerLifeOverEvent.Subscribe([this] { Finish(LevelRunOutcome::LifeOver); }));
    // A drop does not end the run, but a single one is enough to make Clean() false.
    subscriptions_.push_back(GameManager::PlayerHasDropped.Subscribe([this] { ++result_.livesLost; }));
    subscriptions_.push_back(GameManager::DealDamage.Subscribe([this] {
        GameManager* manager = GameManager::Instance.Get();
        if (!manager) return;
        // The value is assigned, not summed: it is the shortfall at the latest damage event. With
        // a maximum of 100 and 85 left it is 15.
        result_.healthLost = manager->PlayerMaxHealth() - manager->currentHealth;
        if (manager->currentHealth <= 0.0f) Finish(LevelRunOutcome::HealthOver);
    }));
}

// The cut-off is compared with Time::Now() itself, not with the time since the start signal, so it
// works even when that signal never comes. Without a known countdown it is 600 s.
void GameplayLevelWatch::OnAnimate(double, double) {
    // A run whose timer never started or never ends still ends here.
    const double limit = result_.limit > 0.0f ? result_.limit + kTimeMargin : 600.0;
    if (!Finished() && Time::Now() > limit) Finish(LevelRunOutcome::TimeOver);
}

void GameplayLevelWatch::Finish(LevelRunOutcome outcome) {
    // The first outcome wins; a later event, such as a time-over after the finish, changes
    // nothing.
    if (Finished()) return;
    result_.outcome = outcome;
    // Without a start signal there is no race to time, and seconds stays 0.
    if (startedAt_ >= 0.0) {
        // The time stops at the finish line, not at the later completion event: start at 4.0,
        // crossing at 46.3 and completion at 48.0 give 42.3 s. A run that never crossed is timed
        // up to now.
        const double end = crossedAt_ >= 0.0 ? crossedAt_ : Time::Now();
        result_.seconds = static_cast<float>(end - startedAt_);
    }
}

void PrepareLevelRun(DataManager& database, LevelId id) {
    database.currentGameMode = id.mode;
    database.currentLevel = id.index;
    database.currentVehicle = StarterCar(database, id.mode);
}

void AddHeadlessSystems(Engine& engine) {
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<UiSystem>();
    engine.AddSystem<AnimSystem>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AudioSystem>(AudioDeviceOptions{.headless = true});
    engine.AddSystem<RenderSystem>(nullptr);
}

namespace {
// `prepare` sets the engine up for its level and makes the watch of its run.
LevelRunResult RunHeadless(const LevelRunOptions& options,
                           const std::function<GameplayLevelWatch&(Engine&, DataManager&)>& prepare) {
    Engine engine(EngineConfig{.headless = true});
    // A caller's own function replaces the default systems entirely; none of them is added
    // besides.
    if (options.addSystems) {
        options.addSystems(engine);
    } else {
        AddHeadlessSystems(engine);
    }
    RegisterGameScenes(engine);
    RegisterGamePrefabs(engine);
    // The engine owns the watch, so this reference is good only as long as `engine` lives.
    auto& watch = prepare(engine, *GameAssets::Of(engine).Progress());
    // These two settings live outside the engine and would outlast this run, so the old values are
    // kept and put back once it ends.
    const bool autopilot = GameplayAutopilot();
    const std::optional<std::uint32_t> driver = GameplayDriver();
    SetGameplayAutopilot(options.autopilot);
    SetGameplayDriver(options.driverSeed);
    engine.Scenes().LoadScene(scenes::kGameplay);
    const double seconds = options.maxSeconds > 0.0 ? options.maxSeconds : watch.Result().limit + kTimeMargin;
    // The loop is bounded in frames of virtual time. The cast drops a fraction, and the two extra
    // frames let the watch pass its own limit first: 110 s at 0.25 s a frame would give 442.
    const int frames = static_cast<int>(seconds / engine.Config().virtualFrameSeconds) + 2;
    engine.RunUntil([&watch] { return watch.Finished(); }, frames);
    SetGameplayAutopilot(autopilot);
    SetGameplayDriver(driver);
    // A copy, since the watch goes away with the engine on return.
    LevelRunResult result = watch.Result();
    // The frames ran out before any outcome, as happens with a short maxSeconds. Finish never ran,
    // so seconds is still 0.
    if (result.outcome == LevelRunOutcome::Running) result.outcome = LevelRunOutcome::TimeOver;
    return result;
}
}  // namespace

LevelRunResult RunLevelHeadless(LevelId id, const LevelRunOptions& options) {
    return RunHeadless(options, [id](Engine& engine, DataManager& database) -> GameplayLevelWatch& {
        PrepareLevelRun(database, id);
        return engine.AddSystem<GameplayLevelWatch>(id);
    });
}

LevelRunResult RunTrackHeadless(const TrackCheck& track, std::string_view levelText, const LevelRunOptions& options) {
    const LoadedLevel& level = *track.level;
    // Capturing by reference is enough, because RunHeadless calls this before it returns and does
    // not keep it.
    return RunHeadless(options, [&](Engine& engine, DataManager& database) -> GameplayLevelWatch& {
        PlayerTrackRun::Of(engine).Begin({.name = level.playerTrack,
                                          .levelText = std::string(levelText),
                                          .era = level.id.mode,
                                          .returnScene = std::string(scenes::kMainMenu)},
                                         database);
        return engine.AddSystem<GameplayLevelWatch>(level.id, level.playerTrack, level.definition.time);
    });
}

namespace {

// A level's report: the result line, or one JSON object that carries its file errors too, so
// a JSON report stays one object a line.
void ReportLevel(std::ostream& out, LevelReportFormat format, const LevelRunResult& result, float difficulty,
                 const std::vector<std::string>& fileErrors) {
    if (format == LevelReportFormat::JsonLines) {
        // The result's own line is parsed back so that its fields are defined in one place;
        // "file_errors" appears only when there are some.
        auto line = nlohmann::json::parse(result.JsonLine());
        line["difficulty"] = std::round(static_cast<double>(difficulty) * 10.0) / 10.0;
        if (!fileErrors.empty()) line["file_errors"] = fileErrors;
        out << line.dump() << std::endl;
        return;
    }
    out << result.Line();
    // Losses are told only for completed runs, where they explain why the run was not clean. One
    // life and 15 health read " (lost 1 life) (lost 15 health)".
    if (result.outcome == LevelRunOutcome::Completed && result.livesLost > 0) {
        out << fmt::format(" (lost {} {})", result.livesLost, result.livesLost == 1 ? "life" : "lives");
    }
    if (result.outcome == LevelRunOutcome::Completed && result.healthLost > 0.0f) {
        out << fmt::format(" (lost {:g} health)", result.healthLost);
    }
    // A level that does not read has no difficulty to show in text; its JSON object carries 0.
    if (result.outcome != LevelRunOutcome::FileError) out << fmt::format(", difficulty {:.1f}", difficulty);
    out << std::endl;  // each line as its level ends: a long check shows its progress
    for (const std::string& error : fileErrors) out << "level file error: " << error << std::endl;
}

// The car list every level is driven with; a broken one fails the whole check, since the runs
// would drive stand-ins instead of the shipped cars.
bool ReportCarErrors(std::ostream& out, LevelReportFormat format) {
    const std::vector<std::string>& errors = ShippedCarErrors();
    if (errors.empty()) return false;
    if (format == LevelReportFormat::JsonLines) {
        out << nlohmann::json{{"cars_file_errors", errors}}.dump() << std::endl;
    } else {
        for (const std::string& error : errors) out << "cars file error: " << error << std::endl;
    }
    return true;
}

}  // namespace

int CheckLevels(const std::vector<LevelId>& levels, std::ostream& out, LevelReportFormat format,
                const LevelRunOptions& options, const std::function<void(const LevelRunResult&)>& onResult) {
    // A broken car list does not stop the check: the levels are still played and reported, but
    // each counts as failed.
    const bool carsBroken = ReportCarErrors(out, format);
    int passed = 0;
    int failed = 0;
    for (LevelId id : levels) {
        // ReadLevel also hands back the error texts, which the report needs when there is no
        // level.
        LevelRead read = ReadLevel(id, ContentFolder());
        std::vector<std::string> fileErrors = read.errors;
        LevelRunResult result;
        float difficulty = 0.0f;
        if (!read.level) {
            // Nothing to play: a run would only report the countdown it never started.
            result.id = id;
            result.outcome = LevelRunOutcome::FileError;
        } else {
            result = RunLevelHeadless(id, options);
            difficulty = DifficultyOf(*read.level).Total();
            for (const LevelFileError& error : FileErrors(read.level)) fileErrors.push_back(error.Format());
        }
        ReportLevel(out, format, result, difficulty, fileErrors);
        // The conditional picks the counter and the increment applies to it. A run completed with
        // one life lost goes to `failed`, as does a clean run with a file error.
        ++(result.Clean() && fileErrors.empty() && !carsBroken ? passed : failed);
        if (onResult) onResult(result);
    }
    if (format == LevelReportFormat::JsonLines) {
        out << nlohmann::json{{"passed", passed}, {"failed", failed}}.dump() << '\n';
    } else {
        out << passed << " passed, " << failed << " failed\n";
    }
    // With a broken car list the result is at least 1 even for an empty `levels`, so a caller
    // testing for zero still sees the failure.
    return carsBroken ? std::max(failed, 1) : failed;
}

}  // namespace stuntway::game
