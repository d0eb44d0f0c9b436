#pragma once
// One running tween: a clock from 0 to its duration, eased and handed to an apply function.
// The anim system steps every tween once per frame; game code holds a TweenHandle. Rules:
// - the first step of a new tween takes no time: it applies the start value (or starts the
//   delay), and the tween then advances by the deltas of the frames that follow, so it ends in
//   the frame in which its duration (plus delay) has passed;
// - scaled tweens stand still at time scale 0, real-time tweens do not;
// - a tween bound to owners is killed, without completing, once any of them is destroyed;
// - a tween bound to none is killed, without completing, when another scene is activated, as
//   its setter may reach into the scene that went away.
#include <functional>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class SceneObject;

enum class LoopMode {
    /// Every cycle runs from the start value to the end value.
    Restart,
    /// Cycles alternate forwards and backwards.
    Yoyo,
};

class Tween {
public:
    /// Receives the eased progress (0 at the start value, 1 at the end value).
    using Apply = std::function<void(float eased)>;

    Tween(float duration, Apply apply);

    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds);
    /// `cycles` runs in all; -1 repeats until killed.
    void SetLoops(int cycles, LoopMode mode);
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    /// Binds the tween's life to `owner` as well as to any owner added before.
    void AddOwner(SceneObject& owner);
    void OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    void Step(double scaledDelta, double realDelta);
    /// Ends the tween; with `complete` it first lands on its final value and calls its
    /// completion callback.
    void Kill(bool complete);
    /// True once completed or killed, and at once when an owner is destroyed.
    bool Finished() const { return finished_ || !OwnersAlive(); }
    /// Bound to at least one owner.
    bool Owned() const { return !owners_.empty(); }

private:
    void ApplyCycle(int cycle, double progress);
    bool OwnersAlive() const;
    void Complete();

    double duration_;
    Apply apply_;
    Ease ease_ = kDefaultEase;
    double delayLeft_ = 0.0;
    int cycles_ = 1;
    LoopMode loopMode_ = LoopMode::Restart;
    bool realTime_ = false;
    std::vector<Ref<SceneObject>> owners_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    double elapsed_ = 0.0;
    int completedCycles_ = 0;
    bool fresh_ = true;
    bool finished_ = false;
};

}  // namespace stuntway
