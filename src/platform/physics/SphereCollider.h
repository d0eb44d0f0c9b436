#pragma once
#include "platform/physics/Collider.h"

namespace stuntway {

/// A ball around the collider's centre; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace stuntway
