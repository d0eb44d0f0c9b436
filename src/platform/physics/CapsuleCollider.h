#pragma once
#include "platform/physics/Collider.h"

namespace stuntway {

/// A capsule along a local axis (0 x, 1 y, 2 z); `Height` is the full length, caps included.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Axis() const { return axis_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    /// Values outside 0..2 are misuse: logged and ignored.
    void SetAxis(int axis);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};

}  // namespace stuntway
