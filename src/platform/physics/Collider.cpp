/*
 * Enters a collider into the physics world on activation and takes it out on deactivation or
 * destruction. Setters store their value first and then ask the world to replace the collider;
 * while it is in no world they only store.
 */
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

void Collider::SetSightOnly(bool sightOnly) {
    if (sightOnly_ == sightOnly) return;
    sightOnly_ = sightOnly;
    if (world_) world_->Replace(*this);
}

void Collider::SetCenter(glm::vec3 center) {
    // Unlike the two flags, an equal value is not filtered out, so each call while in the world
    // costs a replacement.
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->Replace(*this);
}

Pose Collider::WorldShapePose() const {
    // Checked for every static collider each step: quaternion and vector work only, no matrices.
    const SceneObject& o = Object();
    const glm::quat rotation = o.Rotation();
    if (center_ == glm::vec3(0.0f)) return {o.Position(), rotation};
    // The offset is scaled before it is rotated: centre (1, 0, 0) at scale 2, turned 90 degrees
    // about y, lands at (0, 0, -2) from the object.
    return {o.Position() + rotation * (center_ * o.LossyScale()), rotation};
}

}  // namespace stuntway
