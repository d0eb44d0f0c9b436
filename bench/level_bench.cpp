// One level played headless by the autopilot for 60 s of game time (the level starts again
// whenever it is completed): the cost of the whole frame and of the physics step in it, the
// bare Bullet step of the same world measured at the end of the same run, frames per second,
// scene load time, the walkable surface's build when the level starts and the AI agents' cost
// per frame, and peak memory. Prints one "name value" pair a line, or with --json one JSON
// object a level; times in milliseconds. With --aids the level is played three times instead, the
// race aids switched off (the baseline), with the ghost of the baseline's run, and with the
// landing marker, and their frame costs are given as ratios to the baseline's, with the landing
// prediction timed on its own at every frame the marker shows. `stuntway-bench --help` lists
// the flags.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "app/CommandLine.h"
#include "app/LevelPick.h"
#include "core/ContentFolder.h"
#include "core/DataManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/GameplayAssists.h"
#include "core/SceneNames.h"
#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "track/GhostShelf.h"
#include "track/LandingMarker.h"
#include "track/RaceRecorder.h"

namespace {

using namespace stuntway;
using namespace stuntway::game;
using WallClock = std::chrono::steady_clock;

constexpr int kBareSteps = 300;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// A level's walkable surface is built while its start is on screen: at most this long.
constexpr double kNavBuildGoalMs = 100.0;

double Ms(WallClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// The physics system with its world step timed.
class TimedPhysics final : public PhysicsSystem {
public:
    void OnFixedStep(double dt) override {
        const auto start = WallClock::now();
        PhysicsSystem::OnFixedStep(dt);
        const double ms = Ms(WallClock::now() - start);
        frameMs += ms;
        totalMs += ms;
        ++steps;
    }
    double frameMs = 0.0;
    double totalMs = 0.0;
    long steps = 0;
};

/// The agents' step timed.
class TimedNav final : public NavSystem {
public:
    void OnAnimate(double scaledDelta, double realDelta) override {
        const auto start = WallClock::now();
        NavSystem::OnAnimate(scaledDelta, realDelta);
        frameMs += Ms(WallClock::now() - start);
    }
    double frameMs = 0.0;
};

struct Figures {
    double mean = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

Figures Summarise(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const double mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    const std::size_t p99 = std::min(values.size() - 1, values.size() * 99 / 100);
    return {mean, values[p99], values.back()};
}

using Report = std::vector<std::pair<std::string, double>>;

double BareStepMs(PhysicsWorld& world) {
    btDiscreteDynamicsWorld& bullet = world.Bullet();
    const auto start = WallClock::now();
    for (int i = 0; i < kBareSteps; ++i) bullet.stepSimulation(0.02f, 0);
    return Ms(WallClock::now() - start) / kBareSteps;
}

/// Which race aids a run has: the ghost to race against (none: no ghost) and the marker.
struct AidSetup {
    bool aids = true;
    std::optional<GhostRecording> ghost;
    bool marker = true;
};

/// What an aid run leaves behind: the first completed run's recording, and the landing
/// prediction timed apart at each frame the marker showed.
struct AidCapture {
    std::optional<GhostRecording> firstRun;
    std::vector<double> predictionMs;
    int onRoad = 0;
};

void SetUpAids(Engine& engine, LevelId id, const AidSetup& setup) {
    ShowGhostCar(setup.aids && setup.ghost);
    ShowLandingMarker(setup.aids && setup.marker);
    if (setup.aids && setup.ghost) GhostShelf::Of(engine).Store(id, *setup.ghost);
}

void CaptureAids(AidCapture& capture) {
    LandingMarker* marker = LandingMarker::Instance.Get();
    PhysicsWorld* world = PhysicsWorld::Current();
    SceneObject* car = GameManager::Instance ? GameManager::Instance->GiveMeActivePlayer() : nullptr;
    if (!marker || !marker->Shown() || !world || !car) return;
    const auto start = WallClock::now();
    const LandingPrediction prediction = LandingMarker::Predict(*car, *world);
    capture.predictionMs.push_back(Ms(WallClock::now() - start));
    if (prediction.onRoad) ++capture.onRoad;
}

Report MeasureLevel(LevelId id, double seconds, const AidSetup& setup = {}, AidCapture* capture = nullptr) {
    Engine engine(EngineConfig{.headless = true});
    // The systems of a headless program run in its order, physics and agents timed.
    auto& physics = engine.AddSystem<TimedPhysics>();
    engine.AddSystem<UiSystem>();
    engine.AddSystem<AnimSystem>();
    auto& nav = engine.AddSystem<TimedNav>();
    engine.AddSystem<AudioSystem>(AudioDeviceOptions{.headless = true});
    engine.AddSystem<RenderSystem>(nullptr);
    RegisterGameScenes(engine);
    RegisterGamePrefabs(engine);
    DataManager& database = *GameAssets::Of(engine).Progress();
    SetGameplayAutopilot(true);
    SetUpAids(engine, id, setup);

    std::vector<double> frames;
    std::vector<double> physicsFrames;
    std::vector<double> loads;
    std::vector<double> navFrames;
    std::vector<double> navBuilds;
    Ref<const NavSurface> builtSurface;
    bool reload = true;
    Subscription completed = GameManager::LevelCompleteEvent.Subscribe([&reload, capture] {
        reload = true;
        if (capture && !capture->firstRun && RaceRecorder::Instance) capture->firstRun = RaceRecorder::Instance->Recording();
    });
    const auto runStart = WallClock::now();
    double raced = 0.0;
    while (raced < seconds) {
        const bool loading = reload;
        if (reload) {
            PrepareLevelRun(database, id);
            engine.Scenes().LoadScene(scenes::kGameplay);
            reload = false;
        }
        physics.frameMs = 0.0;
        nav.frameMs = 0.0;
        const auto start = WallClock::now();
        engine.RunFrame();
        const double ms = Ms(WallClock::now() - start);
        // Each start of the level builds its surface once, in whichever frame its objects wake.
        if (const NavSurface* surface = nav.ActiveSurface(); surface && surface != builtSurface.Get()) {
            builtSurface = surface;
            navBuilds.push_back(surface->LastReport().milliseconds);
        }
        if (loading) {
            loads.push_back(ms);
            continue;
        }
        frames.push_back(ms);
        physicsFrames.push_back(physics.frameMs);
        navFrames.push_back(nav.frameMs);
        if (capture) CaptureAids(*capture);
        raced += engine.Config().virtualFrameSeconds;
    }
    const double wallMs = Ms(WallClock::now() - runStart);
    // Bullet's own share of our steps, on the same world at the same moments: the layer's cost
    // is everything else in the step (transform sync, trigger and contact delivery, vehicles).
    const double inner = physics.steps > 0 ? 1000.0 * physics.World().SimulationSeconds() / physics.steps : 0.0;
    // The world as it stands at the end, stepped bare: a second view, which depends on where the
    // car happens to be (a car at rest costs Bullet almost nothing).
    const double bare = BareStepMs(physics.World());

    const double physicsTotalMs = physics.totalMs;
    const Figures frame = Summarise(frames);
    const Figures step = Summarise(physicsFrames);
    const Figures agents = Summarise(navFrames);
    const Figures navBuild = Summarise(navBuilds);
    const double frameTotal = std::accumulate(frames.begin(), frames.end(), 0.0);
    const double stepsPerFrame =
        static_cast<double>(physics.steps) / static_cast<double>(frames.size() + loads.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    const double ourStepMs = physics.steps > 0 ? physicsTotalMs / static_cast<double>(physics.steps) : 0.0;
    return {
        {"game_seconds", raced},
        {"frames", static_cast<double>(frames.size())},
        {"frame_mean_ms", frame.mean},
        {"frame_p99_ms", frame.p99},
        {"frame_max_ms", frame.max},
        {"physics_mean_ms", step.mean},
        {"physics_p99_ms", step.p99},
        {"physics_max_ms", step.max},
        {"physics_steps_per_frame", stepsPerFrame},
        {"physics_step_ms", ourStepMs},
        {"bullet_step_in_run_ms", inner},
        {"physics_per_step_vs_bare", inner > 0.0 ? ourStepMs / inner : 0.0},
        {"bare_physics_step_at_end_ms", bare},
        {"physics_per_step_vs_bare_at_end", bare > 0.0 ? ourStepMs / bare : 0.0},
        {"nav_builds", static_cast<double>(navBuilds.size())},
        {"nav_build_mean_ms", navBuild.mean},
        {"nav_build_max_ms", navBuild.max},
        {"nav_build_max_vs_goal", navBuild.max / kNavBuildGoalMs},
        {"nav_agents_mean_ms", agents.mean},
        {"nav_agents_p99_ms", agents.p99},
        {"nav_agents_share_of_frame", frame.mean > 0.0 ? agents.mean / frame.mean : 0.0},
        {"frame_mean_vs_budget", frame.mean / kFrameBudgetMs},
        {"frames_per_second", frameTotal > 0.0 ? 1000.0 * static_cast<double>(frames.size()) / frameTotal : 0.0},
        {"scene_loads", static_cast<double>(loads.size())},
        {"scene_load_ms", Summarise(loads).mean},
        {"wall_seconds", wallMs / 1000.0},
        {"peak_memory_mb", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
}

double Figure(const Report& report, std::string_view name) {
    for (const auto& [key, value] : report) {
        if (key == name) return value;
    }
    return 0.0;
}

// The aids' cost on `id`: each aid's run against the baseline run without them, all in this run.
Report MeasureAids(LevelId id, double seconds) {
    AidCapture baselineRun;
    const Report off = MeasureLevel(id, seconds, {.aids = false}, &baselineRun);
    const Report ghost = MeasureLevel(id, seconds, {.ghost = baselineRun.firstRun, .marker = false});
    AidCapture markerRun;
    const Report marker = MeasureLevel(id, seconds, {.marker = true}, &markerRun);
    const auto ratio = [&off](const Report& with, std::string_view name) {
        const double base = Figure(off, name);
        return base > 0.0 ? Figure(with, name) / base : 0.0;
    };
    const Figures prediction = Summarise(markerRun.predictionMs);
    const double offMean = Figure(off, "frame_mean_ms");
    const double kb = baselineRun.firstRun ? static_cast<double>(baselineRun.firstRun->Encode().size()) / 1024.0 : 0.0;
    const double minutes = baselineRun.firstRun ? baselineRun.firstRun->Duration() / 60.0 : 0.0;
    return {
        {"aids_off_frame_mean_ms", offMean},
        {"ghost_frame_mean_vs_off", ratio(ghost, "frame_mean_ms")},
        {"ghost_frame_p99_vs_off", ratio(ghost, "frame_p99_ms")},
        {"marker_frame_mean_vs_off", ratio(marker, "frame_mean_ms")},
        {"marker_frame_p99_vs_off", ratio(marker, "frame_p99_ms")},
        {"marker_shown_frames", static_cast<double>(markerRun.predictionMs.size())},
        {"marker_on_road_frames", static_cast<double>(markerRun.onRoad)},
        {"landing_prediction_mean_ms", prediction.mean},
        {"landing_prediction_p99_ms", prediction.p99},
        {"landing_prediction_vs_frame_mean_off", offMean > 0.0 ? prediction.mean / offMean : 0.0},
        {"landing_prediction_vs_budget", prediction.mean / kFrameBudgetMs},
        {"ghost_kb_per_minute", minutes > 0.0 ? kb / minutes : 0.0},
    };
}

void PrintText(LevelId id, const Report& report) {
    std::printf("level %s\n", LevelIdText(id).c_str());
    for (const auto& [name, value] : report) std::printf("%s %.4f\n", name.c_str(), value);
}

void PrintJson(LevelId id, const Report& report) {
    nlohmann::json line{{"level", LevelIdText(id)}};
    for (const auto& [name, value] : report) line[name] = value;
    std::printf("%s\n", line.dump().c_str());
}

constexpr const char* kFooter = R"(
Without --mode or --level it measures present:0. Build it with the release preset: a debug build
measures the debug build.

Examples:
  stuntway-bench                                   present:0 for 60 s of game time
  stuntway-bench --level Retro:2 --seconds 30
  stuntway-bench --mode future --json              each future level, one JSON object a line
  stuntway-bench --level present:1 --aids          the ghost's and the landing marker's cost

Environment:
%CONTENT%

Exit status:
  0  measured
  2  a bad flag or value, or no readable content folder)";

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"stuntway-bench: the frame cost of levels played headless by the autopilot", "stuntway-bench"};
    std::string footer = kFooter;
    footer.replace(footer.find("%CONTENT%"), 9, app::ContentEnvironmentHelp());
    cli.footer(footer);
    cli.set_version_flag("--version", app::VersionLine("stuntway-bench"));
    std::vector<std::string> modes;
    std::vector<std::string> levels;
    std::string secondsText = "60";
    bool json = false;
    bool aids = false;
    cli.add_option("--mode", modes, "measure every level of MODE (repeatable): present, post, future, or Present, Retro, Futuristic");
    cli.add_option("--level", levels, "measure MODE:INDEX (repeatable), e.g. present:0");
    cli.add_option("--seconds", secondsText, "game seconds to measure each level for, above 0 and at most 10000000 (60)");
    cli.add_flag("--json", json, "print one JSON object a level instead of name value lines");
    cli.add_flag("--aids", aids,
                 "measure the race aids instead: the level three times (aids off, with a ghost, with the "
                 "landing marker), their costs as ratios to the aids-off run");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return app::kExitOk;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return app::kExitOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "stuntway-bench: %s\n", e.what());
        return app::kExitUsage;
    }
    const auto seconds = app::ParseSeconds(secondsText);
    if (!seconds) {
        std::fprintf(stderr, "stuntway-bench: --seconds takes a number of seconds above 0 and at most 10000000 (got '%s')\n",
                     secondsText.c_str());
        return app::kExitUsage;
    }
    if (!CheckContentFolder("stuntway-bench")) return app::kExitUsage;
    if (modes.empty() && levels.empty()) levels.push_back("present:0");
    const app::LevelPick pick = app::PickLevels(modes, levels, ShippedLevels(ContentFolder()));
    if (!pick.error.empty()) {
        std::fprintf(stderr, "stuntway-bench: %s\n", pick.error.c_str());
        return app::kExitUsage;
    }
    Log().set_level(spdlog::level::off);
    for (LevelId id : pick.levels) {
        const Report report = aids ? MeasureAids(id, *seconds) : MeasureLevel(id, *seconds);
        json ? PrintJson(id, report) : PrintText(id, report);
        std::fflush(stdout);
    }
    return app::kExitOk;
}
