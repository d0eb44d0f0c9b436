#pragma once
// Control of a running tween. A handle is cheap to copy; once its tween has ended (completed or
// killed) every setting is ignored and IsActive reads false. An empty handle (a tween that
// could not start) behaves the same.
#include <functional>
#include <memory>

#include "platform/anim/Easing.h"
#include "platform/anim/Tween.h"

namespace stuntway {

class SceneObject;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int cycles, LoopMode mode = LoopMode::Restart);
    /// Real time runs on whatever the time scale is; scaled time (the default) stops at 0.
    TweenHandle& SetRealTime(bool realTime);
    /// Kills the tween, without completing it, when `owner` is destroyed; several owners may be
    /// bound, and the first to go ends it.
    TweenHandle& BindTo(SceneObject& owner);
    /// Called after every step that moved the value, the last one included.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// Called once, when the last cycle ends or on Kill(true).
    TweenHandle& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::shared_ptr<Tween> Live() const;

    std::weak_ptr<Tween> tween_;
};

}  // namespace stuntway
