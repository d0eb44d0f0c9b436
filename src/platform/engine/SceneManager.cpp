/*
 * Turns load requests into scene changes at the frame boundary. A request by name is resolved to a
 * build index; an immediate load then just stores that index, while an asynchronous one also
 * starts a worker on the builder's Prepare. ProcessPendingLoad later takes the load that is due,
 * the immediate one first, and both kinds end in Activate on the calling thread. While it runs,
 * the worker shares the builder, the progress value and the prepared flag with the main thread,
 * and it is joined before Build uses what it prepared.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/GameTrace.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

namespace {
// The sizes are compared first because std::equal reads as many characters from b as a has. "Menu"
// matches "MENU", but not "Menu ".
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 can
               // be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Has no off-thread part: it inherits the default Prepare, which reports 1 at once, so the whole
// cost of such a scene falls in Build.
class FunctionBuilder : public SceneBuilder {
public:
    explicit FunctionBuilder(std::function<void(Scene&)> build) : build_(std::move(build)) {}
    void Build(Scene& scene) override { build_(scene); }

private:
    std::function<void(Scene&)> build_;
};
}  // namespace

float AsyncSceneLoad::Progress() const {
    constexpr float kReady = 0.9f;
    if (done_.load()) return 1.0f;
    // A stepped load ignores the worker's own figures, as they depend on thread timing and would
    // differ from run to run.
    if (stepped_) return preparedSeen_ ? kReady : 0.0f;
    if (prepared_.load()) return kReady;
    // A worker that has reported all its work is not finished until it has returned: 0.9 is
    // kept for a finished preparation, so a caller that sees it can count on the activation.
    const float reported = std::clamp(prepareProgress_.Value(), 0.0f, 1.0f) * kReady;
    // A reported 0.5 reads 0.45; a reported 1.0 reads the largest float below 0.9 until prepared_
    // is set.
    return std::min(reported, std::nextafter(kReady, 0.0f));
}

SceneManager::SceneManager(Lifecycle& lifecycle)
    : lifecycle_(lifecycle), active_(std::make_unique<Scene>("Untitled", -1)) {}

SceneManager::~SceneManager() {
    // Destroying a std::thread that is still joinable ends the program, so the destructor waits
    // for the rest of Prepare.
    if (pendingAsync_ && pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
}

void SceneManager::Register(std::string name, Factory factory) {
    // The position in this list is the build index. With two scenes of one name, IndexOf finds the
    // earlier and the later is reached by index only.
    definitions_.push_back({std::move(name), std::move(factory)});
}

void SceneManager::Register(std::string name, std::function<void(Scene&)> build) {
    Register(std::move(name), [build = std::move(build)]() -> std::unique_ptr<SceneBuilder> {
        // Copies the function into each new builder, so the scene can be loaded any number of
        // times.
        return std::make_unique<FunctionBuilder>(build);
    });
}

std::optional<int> SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        if (SameName(definitions_[i].name, name)) return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::string& SceneManager::NameAt(int buildIndex) const {
    static const std::string kNone;
    if (buildIndex < 0 || buildIndex >= SceneCount()) return kNone;
    return definitions_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::LoadScene(std::string_view name) {
    auto index = IndexOf(name);
    if (!index) {
        Log().error("scene '{}' is not in the build list; load ignored", name);
        return false;
    }
    return LoadScene(*index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log().error("scene build index {} is out of range; load ignored", buildIndex);
        return false;
    }
    // Overwrites an earlier request: of two calls before one boundary, only the second scene is
    // loaded.
    pendingImmediate_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto index = IndexOf(name);
    if (!index) {
        Log().error("scene '{}' is not in the build list; load ignored", name);
        return nullptr;
    }
    return LoadSceneAsync(*index);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log().error("scene build index {} is out of range; load ignored", buildIndex);
        return nullptr;
    }
    if (pendingAsync_) {
        // One load at a time: a second request replaces the first once its worker is done.
        if (pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName_ = NameAt(buildIndex);
    load->buildIndex_ = buildIndex;
    load->builder_ = definitions_[static_cast<std::size_t>(buildIndex)].factory();
    // Fixed before the worker starts and kept per load, so a later SetWaitForPreparation affects
    // new loads only.
    load->stepped_ = waitForPreparation_;
    AsyncSceneLoad* raw = load.get();
    load->worker_ = std::thread([raw] {
        raw->builder_->Prepare(raw->prepareProgress_);
        // Must stay last: whoever reads true here also sees everything Prepare wrote.
        raw->prepared_.store(true);
    });
    pendingAsync_ = load;
    return load;
}

void SceneManager::ProcessPendingLoad() {
    if (pendingImmediate_) {
        const int index = *pendingImmediate_;
        // Cleared before Activate, so a load requested while the new scene is built is kept for
        // the next boundary.
        pendingImmediate_.reset();
        auto builder = definitions_[static_cast<std::size_t>(index)].factory();
        LoadProgress progress;
        builder->Prepare(progress);
        Activate(index, *builder);
        // A pending asynchronous load is not cancelled; it can replace this scene at a later
        // boundary.
        return;
    }
    // For a request made in frame 5, the boundary of frame 5 passes with frameBegan_ false; frame
    // 6 sets it, and the boundary of frame 6 joins the worker. Activation may follow in the same
    // call.
    if (pendingAsync_ && pendingAsync_->stepped_ && pendingAsync_->frameBegan_ && !pendingAsync_->preparedSeen_) {
        pendingAsync_->worker_.join();
        pendingAsync_->preparedSeen_ = true;
    }
    const bool ready = pendingAsync_ && (pendingAsync_->stepped_ ? pendingAsync_->preparedSeen_
                                                                   : pendingAsync_->prepared_.load());
    if (ready && pendingAsync_->AllowActivation()) {
        // Moving the load out empties the slot first, so an asynchronous load requested during
        // Build is not overwritten or lost.
        auto load = std::move(pendingAsync_);
        if (load->worker_.joinable()) load->worker_.join();
        Activate(load->buildIndex_, *load->builder_);
        load->builder_.reset();
        // Set after Activate, so a caller that sees IsDone finds the new scene already active.
        load->done_.store(true);
    }
}

void SceneManager::Activate(int buildIndex, SceneBuilder& builder) {
    // The old objects go while active_ still refers to their scene; only then is that scene
    // replaced.
    lifecycle_.DestroyAllIn(*active_);
    active_ = std::make_unique<Scene>(NameAt(buildIndex), buildIndex);
    building_ = active_.get();
    lifecycle_.BeginBatch();
    builder.Build(*active_);
    building_ = nullptr;
    lifecycle_.EndBatch();
    TraceScene(active_->Name());
    // Raised last, with the batch closed and building_ cleared, so listeners meet a finished
    // scene.
    SceneActivated.Raise(*active_);
}

void SceneManager::UnloadAll() {
    // A load still under way is waited for and then dropped without Build. The emptied active
    // scene stays in place, so ActiveScene() remains valid.
    if (pendingAsync_ && pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
    pendingAsync_.reset();
    pendingImmediate_.reset();
    lifecycle_.DestroyAllIn(*active_);
    lifecycle_.DestroyAllIn(persistent_);
}

}  // namespace stuntway
