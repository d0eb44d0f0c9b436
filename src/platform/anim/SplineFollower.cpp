/*
 * Each step resolves the path and the target, repairs the percentage, and moves the target only if
 * the percentage or the target differs from the pair last applied. The path is asked for a
 * direction only when the target is to face along it.
 */
#include "platform/anim/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Facing.h"
#include "platform/anim/SplinePath.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

SplinePath* SplineFollower::Path() const {
    if (SplinePath* own = path.Get()) return own;
    return Object().GetComponent<SplinePath>();
}

void SplineFollower::Animate(double, double) {
    const SplinePath* followed = Path();
    SceneObject* moved = target.Get();
    if (!followed || !moved) return;
    if (!std::isfinite(percentage)) {
        Log().warn("spline follower on '{}': percentage {} is not a number; using 0", Name(), percentage);
        percentage = 0.0f;
    }
    if (!followed->closed) percentage = std::clamp(percentage, 0.0f, 1.0f);
    // appliedPercentage_ starts as NaN, which equals nothing, so the first step that has a path
    // and a target gets past this test.
    if (percentage == appliedPercentage_ && appliedTarget_ == target) return;
    appliedPercentage_ = percentage;
    appliedTarget_ = target;
    const glm::vec3 position = followed->PositionAt(percentage);
    if (faceAlongPath) {
        moved->SetPositionAndRotation(position,
                                      FacingRotation(followed->DirectionAt(percentage), moved->Up()));
    } else {
        moved->SetPosition(position);
    }
}

}  // namespace stuntway
