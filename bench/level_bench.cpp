// One level played headless by the autopilot for 60 s of game time (the level starts again
// whenever it is completed): the cost of the whole frame and of the physics step in it, the
// bare Bullet step of the same world measured at the end of the same run, frames per second,
// scene load time, the AI cars' agents per frame, the walkable-surface build of the level, and
// peak memory. Prints one "name value" pair a line; times in milliseconds. With --nav-levels it
// prints instead the surface build of every shipped level, against the 100 ms goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include "core/ContentFolder.h"
#include "core/DataManager.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/SceneNames.h"
#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "track/AiRouteCheck.h"
#include "track/LevelCatalog.h"

namespace {

using namespace stuntway;
using namespace stuntway::game;
using WallClock = std::chrono::steady_clock;

constexpr int kBareSteps = 300;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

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

/// The nav system with its agents' step timed.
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

void Print(const char* name, double value) {
    std::printf("%s %.4f\n", name, value);
}

double BareStepMs(PhysicsWorld& world) {
    btDiscreteDynamicsWorld& bullet = world.Bullet();
    const auto start = WallClock::now();
    for (int i = 0; i < kBareSteps; ++i) bullet.stepSimulation(0.02f, 0);
    return Ms(WallClock::now() - start) / kBareSteps;
}

constexpr int kNavBuilds = 5;
constexpr double kNavBuildGoalMs = 100.0;

// The median of `kNavBuilds` runs of `build`, in milliseconds.
template <class Build>
double MedianMs(Build build) {
    std::vector<double> times;
    for (int i = 0; i < kNavBuilds; ++i) {
        const auto start = WallClock::now();
        build();
        times.push_back(Ms(WallClock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The surface of every shipped level as the gameplay scene builds it, each against the goal.
int NavLevels() {
    double worst = 0.0;
    for (LevelId id : ShippedLevels(ContentFolder())) {
        auto level = LoadLevel(id, ContentFolder());
        if (!level) continue;
        int tiles = 0;
        const double ms = MedianMs([&] {
            auto surface = BuildLevelSurface(level->layout);
            tiles = surface ? surface->TileCount() : 0;
        });
        worst = std::max(worst, ms);
        std::printf("nav_build_ms_%s %.4f\n", LevelIdText(id).c_str(), ms);
        std::printf("nav_tiles_%s %d\n", LevelIdText(id).c_str(), tiles);
    }
    Print("nav_build_worst_ms", worst);
    Print("nav_build_worst_vs_goal", worst / kNavBuildGoalMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--nav-levels") == 0) {
            Log().set_level(spdlog::level::off);
            return NavLevels();
        }
    }
    LevelId id{GameSetting::present, 0};
    double seconds = 60.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--level") == 0) {
            auto parsed = ParseLevelId(argv[i + 1]);
            if (!parsed) {
                std::fprintf(stderr, "stuntway-bench: --level takes MODE:INDEX\n");
                return 2;
            }
            id = *parsed;
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        }
    }
    if (!CheckContentFolder("stuntway-bench")) return 2;
    Log().set_level(spdlog::level::off);

    Engine engine(EngineConfig{.headless = true});
    // The physics system comes first, as in a program run, and is timed; the rest as there.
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

    std::vector<double> frames;
    std::vector<double> physicsFrames;
    std::vector<double> agentFrames;
    std::vector<double> loads;
    bool reload = true;
    Subscription completed = GameManager::LevelCompleteEvent.Subscribe([&reload] { reload = true; });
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
        if (loading) {
            loads.push_back(ms);
            continue;
        }
        frames.push_back(ms);
        physicsFrames.push_back(physics.frameMs);
        agentFrames.push_back(nav.frameMs);
        raced += engine.Config().virtualFrameSeconds;
    }
    const double wallMs = Ms(WallClock::now() - runStart);
    // Bullet's own share of our steps, on the same world at the same moments: the layer's cost
    // is everything else in the step (transform sync, trigger and contact delivery, vehicles).
    const double inner = physics.steps > 0 ? 1000.0 * physics.World().SimulationSeconds() / physics.steps : 0.0;
    // The world as it stands at the end, stepped bare: a second view, which depends on where the
    // car happens to be (a car at rest costs Bullet almost nothing).
    const double bare = BareStepMs(physics.World());
    // The build the scene made on its first frame, made again from the same scene.
    NavSurface* surface = FindObjectOfType<NavSurface>();
    const double navBuild = surface ? MedianMs([surface] { (void)surface->Build(); }) : 0.0;
    const Figures agents = Summarise(agentFrames);

    const double physicsTotalMs = physics.totalMs;
    const Figures frame = Summarise(frames);
    const Figures step = Summarise(physicsFrames);
    const double frameTotal = std::accumulate(frames.begin(), frames.end(), 0.0);
    const double stepsPerFrame =
        static_cast<double>(physics.steps) / static_cast<double>(frames.size() + loads.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("level %s\n", LevelIdText(id).c_str());
    Print("game_seconds", raced);
    Print("frames", static_cast<double>(frames.size()));
    Print("frame_mean_ms", frame.mean);
    Print("frame_p99_ms", frame.p99);
    Print("frame_max_ms", frame.max);
    Print("physics_mean_ms", step.mean);
    Print("physics_p99_ms", step.p99);
    Print("physics_max_ms", step.max);
    Print("physics_steps_per_frame", stepsPerFrame);
    const double ourStepMs = physics.steps > 0 ? physicsTotalMs / static_cast<double>(physics.steps) : 0.0;
    Print("physics_step_ms", ourStepMs);
    Print("bullet_step_in_run_ms", inner);
    Print("physics_per_step_vs_bare", inner > 0.0 ? ourStepMs / inner : 0.0);
    Print("bare_physics_step_at_end_ms", bare);
    Print("physics_per_step_vs_bare_at_end", bare > 0.0 ? ourStepMs / bare : 0.0);
    Print("frame_mean_vs_budget", frame.mean / kFrameBudgetMs);
    Print("frames_per_second",
          frameTotal > 0.0 ? 1000.0 * static_cast<double>(frames.size()) / frameTotal : 0.0);
    Print("agents_mean_ms", agents.mean);
    Print("agents_p99_ms", agents.p99);
    Print("agents_vs_frame_mean", frame.mean > 0.0 ? agents.mean / frame.mean : 0.0);
    Print("agents_vs_budget", agents.mean / kFrameBudgetMs);
    Print("nav_build_ms", navBuild);
    Print("nav_build_vs_goal", navBuild / kNavBuildGoalMs);
    Print("scene_loads", static_cast<double>(loads.size()));
    Print("scene_load_ms", Summarise(loads).mean);
    Print("nav_build_vs_scene_load", Summarise(loads).mean > 0.0 ? navBuild / Summarise(loads).mean : 0.0);
    Print("wall_seconds", wallMs / 1000.0);
    Print("peak_memory_mb", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
