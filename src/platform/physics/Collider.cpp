#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace stuntway {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::OnActivate() {
    if (auto* world = PhysicsWorld::Current()) {
        world->Add(*this);
    } else {
        Log().warn("physics: collider on '{}' activated with no PhysicsSystem in the engine", Name());
    }
}

void Collider::OnDeactivate() {
    if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (world_) world_->Replace(*this);
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->Replace(*this);
}

Pose Collider::WorldShapePose() const {
    const SceneObject& o = Object();
    return {o.TransformPoint(center_), o.Rotation()};
}

}  // namespace stuntway
