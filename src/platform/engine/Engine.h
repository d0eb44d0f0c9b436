#pragma once
// The engine: clocks, lifecycle, routines, scenes, settings and input, and the main loop in
// the contract's frame order:
//   time -> fixed steps (physics-step calls, then each system's simulation with its trigger and
//   contact callbacks) -> main-thread queue, device polling, input and pointer events ->
//   first-frame calls -> per-frame calls -> routines -> delayed calls -> late calls ->
//   systems' animation (tweens, splines, animators, agents, particles, audio) -> render ->
//   end-of-frame routines -> deferred destruction -> stored-settings write-back -> activation
//   of a scene whose load has finished.
// One engine exists at a time; tests make a fresh one per test.
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StoredSettings.h"

namespace stuntway {

struct EngineConfig {
    /// Headless: a virtual clock that advances by `virtualFrameSeconds` every frame.
    bool headless = true;
    double virtualFrameSeconds = 1.0 / 60.0;
    /// Where the stored settings live; empty keeps them in memory only.
    std::filesystem::path dataDir;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Calling it with none is a bug.
    static Engine& Current();
    static Engine* TryCurrent();

    void RunFrame();
    void RunFrames(int count);
    /// Runs frames until `seconds` of real (virtual, when headless) time have passed.
    void RunFor(double seconds);
    /// Runs frames until `done` holds (checked before each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);

    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    bool InFrame() const { return inFrame_; }

    const EngineConfig& Config() const { return config_; }
    Clock& GetClock() { return clock_; }
    Lifecycle& GetLifecycle() { return lifecycle_; }
    RoutineScheduler& Routines() { return routines_; }
    SceneManager& Scenes() { return scenes_; }
    PrefabRegistry& Prefabs() { return prefabs_; }
    StoredSettings& Settings() { return settings_; }
    Input& GetInput() { return input_; }
    MainThreadQueue& Queue() { return queue_; }
    Screen& GetScreen() { return screen_; }

    /// Adds a platform subsystem; systems are called in the order they were added.
    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        systems_.push_back(std::move(system));
        ref.OnAttach(*this);
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* match = dynamic_cast<S*>(s.get())) return match;
        }
        return nullptr;
    }

private:
    double NextRealDelta();

    EngineConfig config_;
    Clock clock_;
    RoutineScheduler routines_{clock_};
    Lifecycle lifecycle_{clock_, routines_};
    MainThreadQueue queue_;
    Input input_;
    Screen screen_;
    StoredSettings settings_;
    PrefabRegistry prefabs_;
    SceneManager scenes_{lifecycle_};
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double lastFrameStart_ = -1.0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

namespace detail {
template <class T>
const std::vector<Lifecycle::TypeMember>& MembersOfType() {
    return Engine::Current().GetLifecycle().MembersOfType(
        typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
}
}  // namespace detail

/// The first active and enabled component of type T in any loaded scene.
template <class T>
T* FindObjectOfType() {
    for (const auto& [component, member] : detail::MembersOfType<T>()) {
        if (component->IsActiveAndEnabled()) return static_cast<T*>(member);
    }
    return nullptr;
}

/// Every active and enabled component of type T, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (const auto& [component, member] : detail::MembersOfType<T>()) {
        if (component->IsActiveAndEnabled()) found.push_back(static_cast<T*>(member));
    }
    return found;
}

}  // namespace stuntway
