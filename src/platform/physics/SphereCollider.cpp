/*
 * Supplies a Bullet sphere from a radius kept at 0.001 or more; scale (1, 3, 2) turns radius 0.5
 * into 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace stuntway {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(std::abs(radius), 1e-3f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    return std::make_unique<btSphereShape>(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace stuntway
