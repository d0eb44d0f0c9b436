#pragma once
// Plays a parsed script into the engine: keys and touches through Input, taps through the
// hook the UI layer provides, scene expectations checked against the active scene.
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/EngineSystem.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::app {

class ScriptPlayer : public EngineSystem {
public:
    /// Taps an object as a pointer would; false when it cannot be tapped.
    using TapHook = std::function<bool(SceneObject&)>;

    ScriptPlayer(std::vector<ScriptStep> steps, TapHook tap) : steps_(std::move(steps)), tap_(std::move(tap)) {}

    void OnAttach(Engine& engine) override { engine_ = &engine; }
    void OnPollDevices() override;
    bool Finished() const { return next_ >= steps_.size(); }

private:
    void Run(const ScriptStep& step);
    void Fail(const std::string& message);

    std::vector<ScriptStep> steps_;
    TapHook tap_;
    Engine* engine_ = nullptr;
    std::size_t next_ = 0;
    bool touchHeld_ = false;
};

}  // namespace stuntway::app
