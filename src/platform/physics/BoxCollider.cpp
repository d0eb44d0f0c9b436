/*
 * Keeps a box's edge lengths and makes its Bullet shape from scaled half extents.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace stuntway {

void BoxCollider::SetSize(glm::vec3 size) {
    // Negative edges lose their sign; zero becomes 0.001.
    size_ = glm::max(glm::abs(size), glm::vec3(1e-3f));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    return std::make_unique<btBoxShape>(ToBt(size_ * scale * 0.5f));
}

}  // namespace stuntway
