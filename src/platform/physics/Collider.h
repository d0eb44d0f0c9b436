#pragma once
// Base of the collider components. A collider on an object with a body (or below one, without a
// body of its own in between) is part of that body; a collider with no body is static.
// Triggers and mesh colliders are objects of their own in the world; a body's trigger follows it.
// The component's enabled flag switches the collider in and out of the world.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/BulletMath.h"

class btCollisionShape;
class btRigidBody;

namespace stuntway {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    /// Switches between a solid collider and a trigger volume; takes effect at once.
    void SetTrigger(bool isTrigger);
    /// A sight-only collider stops the rays of Physics::Raycast (cameras' lines of sight among
    /// them) but no body, and no car's wheel stands on it: scenery nothing is meant to touch.
    bool IsSightOnly() const { return sightOnly_; }
    void SetSightOnly(bool sightOnly);
    /// Offset of the shape's centre in the object's local space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);

    /// The body this collider belongs to, or nullptr while it is static or out of the world.
    Rigidbody* AttachedBody() const { return partOf_ ? partOf_ : follows_; }
    /// True while the collider is in the physics world.
    bool InWorld() const { return world_ != nullptr; }
    /// Unique per stay in the world (a fresh one on each activation); 0 while out of it.
    std::uint64_t WorldId() const { return id_; }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    /// The shape at the object's world scale. Built again whenever the collider is placed.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
    /// Mesh colliders are never part of a body's compound shape.
    virtual bool CanBePart() const { return true; }
    /// Call after a change of shape parameters.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    /// The pose of the shape's centre in the world (no scale).
    Pose WorldShapePose() const;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> standalone_;
    Rigidbody* partOf_ = nullptr;
    Rigidbody* follows_ = nullptr;
    btTransform offsetInBody_;
    Pose placedPose_;
    std::uint64_t syncedStamp_ = 0;  // the object's transform stamp when placedPose_ was taken
    std::uint64_t id_ = 0;
    int ownerSlot_ = -1;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    bool sightOnly_ = false;
    bool dirty_ = false;
};

}  // namespace stuntway
