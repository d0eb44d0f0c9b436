#pragma once
// The animation moment of the frame: steps every tween, then every animated component (spline
// followers, animators), in the order they were made. Tweens and components made during the
// walk take their first step in this walk (tweens) or the next frame (components). Tweens bound
// to no object end when another scene is activated.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/anim/TweenHandle.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class AnimatedComponent;
class Tween;

class AnimSystem : public EngineSystem {
public:
    /// The running engine's anim system, or nullptr when there is none.
    static AnimSystem* Find();

    void OnAttach(Engine& engine) override;
    void OnAnimate(double scaledDelta, double realDelta) override;
    void OnSceneActivated(Scene& scene) override;

    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Register(AnimatedComponent& component);

    std::size_t RunningTweenCount() const;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<Ref<AnimatedComponent>> components_;
};

}  // namespace stuntway
