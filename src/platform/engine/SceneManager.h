#pragma once
// Scenes are made by registered builders, found by name (without regard to case) or build
// index. Loading replaces every non-persistent object at the frame boundary, either at once or
// asynchronously: the builder's Prepare runs on a worker thread and reports real progress,
// mapped to 0..0.9; at 0.9 the load waits for activation (which can be held back), then Build
// creates the objects on the main thread and the progress reads 1. A progress of 0.9 always
// means the preparation has finished.
//
// A manager that waits for preparations (headless runs) makes a load a pure function of the
// frames: its progress reads 0 until the boundary of the first frame that began after the
// request, where the manager waits for the worker, and 0.9 from then on. So a load spans one
// whole frame, as it would on any real machine, and the virtual clock does not move while the
// manager waits.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace stuntway {

class Lifecycle;

/// Progress of the off-thread part of a load, 0..1, written by the worker.
class LoadProgress {
public:
    void Report(float fraction) { value_.store(fraction); }
    float Value() const { return value_.load(); }

private:
    std::atomic<float> value_{0.0f};
};

/// Builds one scene. Prepare does the heavy, object-free work (files, level data, meshes,
/// textures, sound) and may run on a worker thread; Build makes the objects on the main thread.
class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    virtual void Prepare(LoadProgress& progress) { progress.Report(1.0f); }
    virtual void Build(Scene& scene) = 0;
};

/// A load in progress, as seen by the caller.
class AsyncSceneLoad {
public:
    /// Main thread only.
    float Progress() const;
    bool IsDone() const { return done_.load(); }
    bool AllowActivation() const { return allowActivation_.load(); }
    void SetAllowActivation(bool allow) { allowActivation_.store(allow); }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_ = -1;
    std::unique_ptr<SceneBuilder> builder_;
    LoadProgress prepareProgress_;
    std::atomic<bool> prepared_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> allowActivation_{true};
    // Set for loads of a manager that waits for preparations: the progress then comes from
    // the main thread's view, updated at frame boundaries only.
    bool stepped_ = false;
    bool preparedSeen_ = false;
    bool frameBegan_ = false;  // a frame began after the request
    std::thread worker_;
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<SceneBuilder>()>;

    explicit SceneManager(Lifecycle& lifecycle);
    ~SceneManager();

    /// Adds a scene at the next build index.
    void Register(std::string name, Factory factory);
    /// A scene whose whole build is one main-thread function.
    void Register(std::string name, std::function<void(Scene&)> build);
    int SceneCount() const { return static_cast<int>(definitions_.size()); }
    /// Build index of a scene name matched without regard to case; nullopt when unknown.
    std::optional<int> IndexOf(std::string_view name) const;
    const std::string& NameAt(int buildIndex) const;

    /// Loads at the next frame boundary; false and a log line for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    /// Starts an asynchronous load; nullptr and a log line for an unknown scene.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return persistent_; }
    /// Where new objects go: the scene being built, else the active scene.
    Scene& TargetScene() { return building_ ? *building_ : *active_; }
    bool IsLoading() const { return pendingImmediate_.has_value() || pendingAsync_ != nullptr; }
    /// Whether the frame boundary waits for a load's preparation (see the top of this file).
    void SetWaitForPreparation(bool wait) { waitForPreparation_ = wait; }

    /// Called by the engine as a frame begins.
    void OnFrameStart() {
        if (pendingAsync_) pendingAsync_->frameBegan_ = true;
    }
    /// Called by the engine at the frame boundary: performs a due load.
    void ProcessPendingLoad();
    /// Unloads everything (engine shut-down).
    void UnloadAll();

    /// Raised on the main thread after a new scene has been built and activated.
    Event<Scene&> SceneActivated;

private:
    struct Definition {
        std::string name;
        Factory factory;
    };
    void Activate(int buildIndex, SceneBuilder& builder);

    Lifecycle& lifecycle_;
    std::vector<Definition> definitions_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"Persistent", -1};
    Scene* building_ = nullptr;
    std::optional<int> pendingImmediate_;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    bool waitForPreparation_ = false;
};

}  // namespace stuntway
