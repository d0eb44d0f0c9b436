#pragma once
// Plays a parsed script into the engine: keys, gamepad buttons and touches through Input, taps
// and the focus through the hooks the UI layer provides, scene expectations checked against the
// active scene, pictures through the screenshot hook.
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::app {

class ScriptPlayer : public EngineSystem {
public:
    /// Taps an object as a pointer would; false when it cannot be tapped.
    using TapHook = std::function<bool(SceneObject&)>;
    /// The name of the object holding the keyboard and gamepad focus; empty when none does.
    using FocusHook = std::function<std::string()>;
    /// Writes the frame last drawn to a PNG file; false when it could not.
    using ScreenshotHook = std::function<bool(const std::string& path)>;

    ScriptPlayer(std::vector<ScriptStep> steps, TapHook tap, FocusHook focus = {}, ScreenshotHook screenshot = {})
        : steps_(std::move(steps)), tap_(std::move(tap)), focus_(std::move(focus)), screenshot_(std::move(screenshot)) {}

    void OnAttach(Engine& engine) override { engine_ = &engine; }
    void OnPollDevices() override;
    bool Finished() const { return next_ >= steps_.size() && !waitingFor_; }

private:
    void Run(const ScriptStep& step);
    /// True while a wait-scene holds the script; ends the wait (or fails it) when due.
    bool Waiting(double now);
    void Fail(const std::string& message);

    std::vector<ScriptStep> steps_;
    TapHook tap_;
    FocusHook focus_;
    ScreenshotHook screenshot_;
    Engine* engine_ = nullptr;
    std::size_t next_ = 0;
    double sectionStart_ = 0.0;  // when the last wait ended
    const ScriptStep* waitingFor_ = nullptr;
    double waitStart_ = 0.0;
    bool touchHeld_ = false;
    // Keys and gamepad buttons pressed by `key` and `pad`, let go in the next frame.
    std::vector<Key> keysDown_;
    std::vector<GamepadButton> padDown_;
};

}  // namespace stuntway::app
