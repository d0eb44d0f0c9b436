// Per-frame cost of the engine's own walks: components with a per-frame call, and routines
// that wait. Reported per object per frame.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

using namespace stuntway;

struct Spinner : Component {
    float angle = 0.0f;
    void OnFrame() override { angle += 0.5f; }
};

struct Waiter : Component {
    Routine Wait() {
        for (;;) co_await Seconds(1000.0);
    }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
};

void PerFrameCalls(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) SceneObject::Create("o").AddComponent<Spinner>();
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.counters["per_object"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PerFrameCalls)->Arg(5000);

void WaitingRoutines(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    auto& host = SceneObject::Create("host").AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) host.StartRoutine(state.range(1) ? host.Tick() : host.Wait());
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.counters["per_object"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// range(1): 0 = timed waits that do not end, 1 = routines resumed every frame.
BENCHMARK(WaitingRoutines)->Args({1000, 0})->Args({1000, 1});

}  // namespace

BENCHMARK_MAIN();
