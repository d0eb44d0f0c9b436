#pragma once
#include "platform/physics/Collider.h"

namespace stuntway {

/// A box of `Size` (full edge lengths, local units) around the collider's centre.
class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace stuntway
