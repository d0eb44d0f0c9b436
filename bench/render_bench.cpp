// Frame cost of the renderer at 1280x720 on whatever GL the machine has (Mesa's software
// renderer in CI), as median, 99th percentile and worst frame: the bare clear-and-swap frame (the
// baseline the others are read against), a 2,000-mesh scene under a full-screen interface, and a
// shipped level as a player sees it (track, world, cars, shadows, HUD) driven by the autopilot;
// and the CPU cost of building that interface's draw list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "demo/DemoScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "scenes/TrackEditorSession.h"
#include "track/TrackDocument.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/Window.h"

namespace stuntway {
namespace {

constexpr int kMeshes = 2000;

// A field of props: boxes, wedges and cylinders with eight shared materials, spread so that
// part of it lies outside the view and is culled.
void BuildField() {
    const std::shared_ptr<Mesh> shapes[] = {MeshBuilder::Box({2, 3, 2}), MeshBuilder::Wedge({3, 1.5f, 4}),
                                            MeshBuilder::Cylinder(1.0f, 3.0f, 10), demo::CarMesh({0.8f, 0.2f, 0.1f, 1})};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        materials.push_back(Material::Make(ShaderKind::Lit, {0.3f + 0.08f * i, 0.5f, 0.9f - 0.1f * i, 1.0f}));
    }
    for (int i = 0; i < kMeshes; ++i) {
        SceneObject& o = SceneObject::Create("Prop");
        const float x = static_cast<float>(i % 50 - 25) * 6.0f;
        const float z = static_cast<float>(i / 50) * 6.0f + 5.0f;
        o.SetPosition({x, 0.0f, z});
        o.SetLocalEuler({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        o.AddComponent<MeshRenderer>(shapes[i % 4], materials[static_cast<std::size_t>(i % 8)]);
    }
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetLocalEuler({50, 30, 0});
    sun.AddComponent<Light>();
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetPosition({0, 12, -10});
    camera.SetLocalEuler({20, 0, 0});
    camera.AddComponent<Camera>().SetClipPlanes(0.5f, 400.0f);
}

// The full-screen interface: a panel over the whole screen under the driving HUD.
Subscription AddFullScreenUi(Canvas2D& canvas, const std::shared_ptr<SpriteAtlas>& atlas) {
    return canvas.AddPainter(-1, [atlas](DrawList2D& list) {
        const Screen& s = Screen::Main();
        list.AddImage({.sprite = atlas->Find(sprite_names::kPanel),
                       .rect = {0, 0, static_cast<float>(s.Width()), static_cast<float>(s.Height())},
                       .color = {1, 1, 1, 0.35f}});
        for (int i = 0; i < 12; ++i) {
            const float y = 120.0f + static_cast<float>(i) * 44.0f;
            list.AddImage({.sprite = atlas->Find(sprite_names::kButton), .rect = {40, y, 260, 38}});
            list.AddText({.text = "Menu entry " + std::to_string(i), .size = 22, .align = TextAlign::Center,
                          .verticalAlign = TextVerticalAlign::Middle, .rect = {40, y, 260, 38}});
        }
    });
}

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["budget_ratio"] = ms[ms.size() / 2] / (1000.0 / 60.0);
}

double TimedFrame(Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// A hidden 1280x720 window with an engine drawing into it. Empty (the benchmark skipped)
/// when the machine has no GL context.
struct BenchRig {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    explicit operator bool() const { return render != nullptr; }
};

/// `game`: also the physics, interface and audio systems a level needs.
BenchRig OpenRig(benchmark::State& state, bool game) {
    BenchRig rig;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    rig.window = Window::Open({.title = "render bench", .width = 1280, .height = 720, .vsync = false, .hidden = true});
    if (!rig.window) {
        state.SkipWithError("no OpenGL context");
        return rig;
    }
    rig.engine = std::make_unique<Engine>();
    rig.engine->GetScreen().SetSize(rig.window->DrawableWidth(), rig.window->DrawableHeight());
    if (game) {
        rig.engine->AddSystem<PhysicsSystem>();
        rig.engine->AddSystem<UiSystem>();
        rig.engine->AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        rig.engine->AddSystem<NavSystem>();
    }
    auto& render = rig.engine->AddSystem<RenderSystem>(rig.window.get());
    if (!render.Drawing()) {
        state.SkipWithError("the GL renderer did not start");
        return rig;
    }
    rig.render = &render;
    return rig;
}

/// Times one frame per benchmark iteration and reports the figures, with the draw counts of
/// the last frame.
void TimeFrames(benchmark::State& state, BenchRig& rig) {
    std::vector<double> ms;
    for (auto _ : state) {
        ms.push_back(TimedFrame(*rig.engine));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    state.counters["drawn"] = rig.render->Stats().meshesDrawn;
    state.counters["culled"] = rig.render->Stats().meshesCulled;
    Report(state, ms);
}

// The floor every other figure is read against: a frame with nothing to draw but the clear, the
// empty interface pass and the swap.
void BM_ClearAndSwap(benchmark::State& state) {
    BenchRig rig = OpenRig(state, false);
    if (!rig) return;
    rig.engine->RunFrames(30);
    TimeFrames(state, rig);
}
BENCHMARK(BM_ClearAndSwap)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

// A shipped level as the program plays it: the gameplay scene with its world, track, cars and
// HUD, the autopilot driving, the chase camera following. Args: the mode, each mode's
// mode-opening level (index 4) being a showpiece of its world; the quality level (0 low ..
// 2 high, the default). The worst frame around the scene load counts too (warmup_max_ms), since
// a player sees those.
void BM_ShippedLevel(benchmark::State& state) {
    BenchRig rig = OpenRig(state, true);
    if (!rig) return;
    Engine& engine = *rig.engine;
    rig.render->SetQualityLevel(static_cast<QualityLevel>(state.range(1)));
    game::RegisterGamePrefabs(engine);
    game::RegisterGameScenes(engine);
    game::SetGameplayAutopilot(true);
    const game::LevelId id{static_cast<game::GameSetting>(state.range(0)), 4};
    game::PrepareLevelRun(*game::GameAssets::Of(engine).Progress(), id);
    engine.Scenes().LoadScene(game::scenes::kGameplay);
    double warmupMax = 0.0;
    while (engine.Scenes().ActiveScene().Name() != game::scenes::kGameplay) warmupMax = std::max(warmupMax, TimedFrame(engine));
    // The level's first frame: the level made live and its walkable surface asked for.
    const double firstFrame = TimedFrame(engine);
    double startMax = firstFrame;
    // Past the intro and the countdown, into the race.
    for (int i = 0; i < 600; ++i) {
        const double ms = TimedFrame(engine);
        if (i < 120) startMax = std::max(startMax, ms);
        warmupMax = std::max(warmupMax, ms);
    }
    TimeFrames(state, rig);
    state.counters["warmup_max_ms"] = std::max(warmupMax, firstFrame);
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["start_max_ms"] = startMax;  // the worst of the level's first two seconds
    for (const NavSurface* surface : FindObjectsOfType<NavSurface>()) {
        state.counters["nav_build_ms"] = surface->LastReport().milliseconds;
    }
    game::SetGameplayAutopilot(false);
}
BENCHMARK(BM_ShippedLevel)
    ->ArgsProduct({{0, 1, 2}, {2, 1, 0}})
    ->ArgNames({"mode", "quality"})
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

void BM_Frame2000MeshesFullScreenUi(benchmark::State& state) {
    BenchRig rig = OpenRig(state, false);
    if (!rig) return;
    const bool withMeshes = state.range(0) != 2;
    const bool withUi = state.range(0) != 1;
    if (withMeshes) BuildField();
    auto atlas = std::make_shared<SpriteAtlas>(SpriteArt::BuildAtlas(ColorTheme::Get(ThemeId::Present)));
    Subscription ui, hud;
    if (withUi) {
        ui = AddFullScreenUi(rig.render->Canvas(), atlas);
        hud = demo::AddHud(rig.render->Canvas(), ThemeId::Present);
    }
    rig.engine->RunFrames(30);  // uploads, and the software renderer compiling its shader variants
    TimeFrames(state, rig);
}
// 0: meshes and interface, 1: meshes alone, 2: interface alone.
BENCHMARK(BM_Frame2000MeshesFullScreenUi)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_FullScreenUiDrawList(benchmark::State& state) {
    Engine engine;
    engine.GetScreen().SetSize(1280, 720);
    Canvas2D canvas;
    auto atlas = std::make_shared<SpriteAtlas>(SpriteArt::BuildAtlas(ColorTheme::Get(ThemeId::Present)));
    Subscription ui = AddFullScreenUi(canvas, atlas);
    Subscription hud = demo::AddHud(canvas, ThemeId::Present);
    for (auto _ : state) benchmark::DoNotOptimize(canvas.Paint().Indices().size());
    state.counters["batches"] = static_cast<double>(canvas.List().Batches().size());
}
BENCHMARK(BM_FullScreenUiDrawList)->Unit(benchmark::kMicrosecond);

// The track editor while a 40-segment track is edited: the editor scene with its 3D view and
// interface, a value of a segment stepped every tenth frame (each step rebuilds the track and its
// scenery). edit_ms is the frame of each step, the others every frame.
game::LevelDefinition FortySegmentTrack() {
    using K = game::SegmentKind;
    game::LevelDefinition level = game::NewTrack("Forty");
    level.segments.clear();
    for (int lap = 0; lap < 6; ++lap) {
        for (K kind : {K::Straight, K::Curve, K::Straight, K::Curve, K::CheckPoint, K::Pickup}) {
            game::SegmentSpec segment = game::DefaultSegment(kind);
            segment.angle = 40.0f;
            segment.radius = 60.0f;
            segment.turn = lap % 2 == 0 ? 1 : -1;
            level.segments.push_back(segment);
        }
    }
    for (K kind : {K::Ramp, K::Gap, K::Straight, K::Finish}) level.segments.push_back(game::DefaultSegment(kind));
    return level;
}

void BM_TrackEditorForty(benchmark::State& state) {
    BenchRig rig = OpenRig(state, true);
    if (!rig) return;
    Engine& engine = *rig.engine;
    game::RegisterGamePrefabs(engine);
    game::RegisterGameScenes(engine);
    game::TrackEditorSession& session = game::TrackEditorSession::Of(engine);
    session.Open("forty", FortySegmentTrack());
    engine.Scenes().LoadScene(game::scenes::kTrackEditor);
    rig.engine->RunFrames(60);
    std::vector<double> ms, edits;
    int frame = 0;
    for (auto _ : state) {
        const bool edit = ++frame % 10 == 0;
        if (edit) {
            const std::size_t at = static_cast<std::size_t>(frame / 10 % 36);
            const float length = session.Document().Level().segments[at].length;
            session.selected = at;
            session.Document().SetNumber(at, "length", length == 30.0f ? 35.0f : 30.0f);
        }
        ms.push_back(TimedFrame(engine));
        if (edit) edits.push_back(ms.back());
        state.SetIterationTime(ms.back() / 1000.0);
    }
    Report(state, ms);
    std::sort(edits.begin(), edits.end());
    if (!edits.empty()) state.counters["edit_ms"] = edits[edits.size() / 2];
    state.counters["segments"] = static_cast<double>(session.Document().SegmentCount());
    state.counters["passes"] = session.Check().Passes() ? 1.0 : 0.0;
}
BENCHMARK(BM_TrackEditorForty)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stuntway

BENCHMARK_MAIN();
