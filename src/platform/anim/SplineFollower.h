#pragma once
// Carries a target object along a spline path: whenever `percentage` or `target` has changed,
// the follower's next step moves the target to that point of the path and, with faceAlongPath,
// turns its forward axis along the path. While neither changes the target is left alone, so
// something else (physics) may move it. On an open path the percentage is kept within 0..1;
// on a closed path it wraps (1.25 is a quarter of the way round).
#include <limits>

#include "platform/anim/AnimatedComponent.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class SceneObject;
class SplinePath;

class SplineFollower : public AnimatedComponent {
public:
    float percentage = 0.0f;
    Ref<SceneObject> target;
    bool faceAlongPath = true;
    /// The path followed; when empty, the spline path on this follower's own object.
    Ref<SplinePath> path;

    SplinePath* Path() const;
    void Animate(double scaledDelta, double realDelta) override;

private:
    float appliedPercentage_ = std::numeric_limits<float>::quiet_NaN();
    Ref<SceneObject> appliedTarget_;
};

}  // namespace stuntway
