/*
 * Drives tweens and animated components from one call per frame, OnAnimate. Add and Register
 * append to two lists, which OnAnimate walks in order and then sweeps for finished tweens and dead
 * components. It shares ownership of the tweens, but holds components through Ref, so a component
 * can disappear without telling it.
 */
#include "platform/anim/AnimSystem.h"

#include <algorithm>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Engine.h"

namespace stuntway {

// Both a missing engine and an engine without this system give nullptr.
AnimSystem* AnimSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AnimSystem>() : nullptr;
}

void AnimSystem::OnAttach(Engine& engine) {
    // Components made before the system was added registered nowhere: adopt them.
    for (Component* c : engine.GetLifecycle().Registry()) {
        if (auto* animated = dynamic_cast<AnimatedComponent*>(c); animated && animated->IsAlive()) {
            Register(*animated);
        }
    }
}

void AnimSystem::OnAnimate(double scaledDelta, double realDelta) {
    // By index: a completion callback may start a tween, which then applies its start value
    // in this same walk.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The pointer is copied because a callback in Step may call Add, and growing tweens_ would
        // invalidate a reference into it.
        const std::shared_ptr<Tween> tween = tweens_[i];
        tween->Step(scaledDelta, realDelta);
    }
    // Removed only after the walk, so that no index shifts during it.
    std::erase_if(tweens_, [](const auto& t) { return t->Finished(); });

    // The count is fixed beforehand, which leaves components registered during the walk for the
    // next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = components_[i].Get();
        if (c && c->IsActiveAndEnabled()) c->Animate(scaledDelta, realDelta);
    }
    std::erase_if(components_, [](const auto& ref) { return !ref; });
}

void AnimSystem::OnSceneActivated(Scene&) {
    for (const auto& tween : tweens_) {
        // Owned tweens run on; the killed ones are not erased here, since the sweep in OnAnimate
        // does the removing.
        if (!tween->Owned()) tween->Kill(false);
    }
}

TweenHandle AnimSystem::Add(std::shared_ptr<Tween> tween) {
    // The handle is made first, as the move on the next line empties tween.
    TweenHandle handle(tween);
    tweens_.push_back(std::move(tween));
    return handle;
}

void AnimSystem::Register(AnimatedComponent& component) {
    components_.emplace_back(component);
}

// Finished tweens can stay in the list until the next sweep, so its size would count too many.
std::size_t AnimSystem::RunningTweenCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->Finished(); }));
}

}  // namespace stuntway
