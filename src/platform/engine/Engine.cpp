/*
 * Owns the frame loop and ties the clock, scenes, lifecycle, routines, input and pluggable systems
 * together. RunFrame drives them in a fixed order, and the other Run methods repeat it until a
 * count, a time, a condition or a quit request ends the loop. The constructor registers the engine
 * as the current one, through which the Time, Screen and routine clock functions at the end reach
 * its state.
 */
#include "platform/engine/Engine.h"

#include <cassert>
#include <chrono>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace stuntway {

namespace {
Engine* current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    assert(current == nullptr && "one engine at a time");
    current = this;
    screen_.SetSize(config_.screenWidth, config_.screenHeight);
    // A headless run is a pure function of its inputs: off-thread work lands at a defined frame.
    queue_.SetWaitForWork(config_.headless);
    scenes_.SetWaitForPreparation(config_.headless);
    if (!config_.dataDir.empty()) settings_.Open(config_.dataDir / StoredSettings::kFileName);
}

Engine::~Engine() {
    // Scenes go first, while Current() still works and the systems still exist for code that runs
    // during unloading. Settings are saved after that so changes made while unloading are kept,
    // and the pointer is cleared last.
    scenes_.UnloadAll();
    settings_.SaveIfChanged();
    systems_.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

double Engine::NextRealDelta() {
    // Headless frames all have the configured length, so the machine's speed does not affect game
    // time.
    if (config_.headless) return config_.virtualFrameSeconds;
    const double now = SteadySeconds();
    // A negative lastFrameStart_ means there is no earlier frame to measure from, so the
    // configured length stands in.
    const double delta = lastFrameStart_ < 0.0 ? config_.virtualFrameSeconds : now - lastFrameStart_;
    lastFrameStart_ = now;
    return delta;
}

void Engine::RunFrame() {
    inFrame_ = true;
    clock_.BeginFrame(NextRealDelta());
    scenes_.OnFrameStart();

    // Runs zero or more steps, depending on the time saved up. At scale 1, a first frame of 0.05 s
    // gives two steps of 0.02 s and leaves 0.01 s for the next frame.
    while (clock_.TakeFixedStep()) {
        lifecycle_.RunPhysicsStep();
        for (auto& s : systems_) s->OnFixedStep(Clock::kFixedStep);
    }
    // From here ScaledDelta() gives the frame's own delta again instead of the fixed step.
    clock_.EndFixedSteps();

    queue_.Drain();
    for (auto& s : systems_) s->OnPollDevices();
    input_.BeginFrame();
    for (auto& s : systems_) s->OnInput();

    lifecycle_.RunFirstFrames();
    lifecycle_.RunFrame();
    routines_.ResumeFramePass();
    routines_.RunDueCalls();
    lifecycle_.RunLateFrame();
    for (auto& s : systems_) s->OnAnimate(clock_.ScaledDelta(), clock_.RealDelta());
    for (auto& s : systems_) s->OnRender();
    routines_.ResumeEndOfFrame();
    // Comes after rendering and the end-of-frame routines, so objects destroyed during the frame
    // stay in memory until those have finished.
    lifecycle_.FlushDestroyed();
    settings_.SaveIfChanged();

    if (scenes_.IsLoading()) {
        // A load may still be pending after the call, so the scene's address is compared and the
        // systems are told only when the active scene really changed.
        const Scene* before = &scenes_.ActiveScene();
        scenes_.ProcessPendingLoad();
        if (&scenes_.ActiveScene() != before) {
            for (auto& s : systems_) s->OnSceneActivated(scenes_.ActiveScene());
            settings_.SaveIfChanged();
        }
    }
    inFrame_ = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Engine::RunFor(double seconds) {
    // The margin absorbs rounding in the summed frame times, so 0.1 s of 0.02 s frames does not
    // run a sixth frame. Time is the clock's capped real time, so long stalls count only up to the
    // cap.
    const double end = clock_.RealTime() + seconds - 1e-9;
    while (clock_.RealTime() < end && !quitRequested_) RunFrame();
}

// Tests the condition before each frame and once more after the last, so maxFrames of 3 allows
// four tests, and 0 tests once without running a frame.
bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (quitRequested_) return false;
        RunFrame();
    }
    return done();
}

void Engine::RequestQuit(int exitCode) {
    // Only sets a flag: the current frame runs to its end, and the Run loops stop before the next
    // one.
    quitRequested_ = true;
    exitCode_ = exitCode;
}

Screen& Screen::Main() { return Engine::Current().GetScreen(); }

float Time::Delta() { return static_cast<float>(Engine::Current().GetClock().ScaledDelta()); }
float Time::UnscaledDelta() { return static_cast<float>(Engine::Current().GetClock().RealDelta()); }
float Time::FixedDelta() { return static_cast<float>(Clock::kFixedStep); }
float Time::Scale() { return static_cast<float>(Engine::Current().GetClock().TimeScale()); }
void Time::SetScale(float scale) { Engine::Current().GetClock().SetTimeScale(scale); }
double Time::Now() { return Engine::Current().GetClock().ScaledTime(); }
double Time::RealNow() { return Engine::Current().GetClock().RealTime(); }
std::int64_t Time::Frame() { return Engine::Current().GetClock().Frame(); }

namespace routine_detail {
double ScaledClock() { return Engine::Current().GetClock().ScaledTime(); }
double RealClock() { return Engine::Current().GetClock().RealTime(); }
std::int64_t FrameNumber() { return Engine::Current().GetClock().Frame(); }
}  // namespace routine_detail

}  // namespace stuntway
