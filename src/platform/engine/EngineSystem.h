#pragma once
// A platform subsystem (physics, render, audio, ui, anim, ...) plugs into the frame order by
// overriding the moments it needs. The engine knows nothing of what a system does.
namespace stuntway {

class Engine;
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnAttach(Engine&) {}
    /// One fixed step of simulation, after the components' physics-step calls.
    virtual void OnFixedStep(double) {}
    /// Reads devices (window events, gamepads, scripted input) into Input.
    virtual void OnPollDevices() {}
    /// Consumes input after it is complete for the frame (pointer events on widgets).
    virtual void OnInput() {}
    /// Time-driven animation after the late calls: tweens, splines, animators, agents,
    /// particles, audio. Both deltas of the frame are passed.
    virtual void OnAnimate(double, double) {}
    virtual void OnRender() {}
    /// After a new scene has been built and activated.
    virtual void OnSceneActivated(Scene&) {}
};

}  // namespace stuntway
