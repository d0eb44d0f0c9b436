/*
 * Keeps a capsule's measures and turns them into the Bullet shape for its axis, with each accepted
 * change reported through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/engine/Log.h"

namespace stuntway {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(std::abs(radius), 1e-3f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(int axis) {
    if (axis < 0 || axis > 2) {
        Log().warn("physics: capsule axis {} on '{}' ignored (0, 1 or 2)", axis, Name());
        return;
    }
    axis_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    const float along = scale[axis_];
    // The remainder picks the other two axes: axis 1 gives 2 and 0. A capsule is round, so the
    // larger scale serves both.
    const float across = std::max(scale[(axis_ + 1) % 3], scale[(axis_ + 2) % 3]);
    const float radius = radius_ * across;
    // Bullet wants the length without caps: height 2 and radius 0.5 give 1. If the caps alone
    // exceed the height, 0 leaves a sphere.
    const float cylinder = std::max(height_ * along - 2.0f * radius, 0.0f);
    switch (axis_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace stuntway
