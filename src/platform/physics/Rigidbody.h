#pragma once
// A body moved by the simulation (dynamic) or by its object's transform (kinematic). Its shape
// is the compound of the colliders on its object and below it. Dynamic bodies write their pose
// to the object after every step; moving a dynamic body's object teleports the body.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/BulletMath.h"

class btCompoundShape;
class btRigidBody;

namespace stuntway {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    /// Values <= 0 are misuse: logged and ignored.
    void SetMass(float mass);
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// Radians per second about world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    /// Velocity of a world point carried by the body.
    glm::vec3 PointVelocity(glm::vec3 worldPoint) const;

    bool UsesGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return kinematic_; }
    /// A kinematic body holds still unless its object moves; switching either way stops it.
    void SetKinematic(bool kinematic);
    /// Linear and angular drag per second (0: none).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Centre of mass in the object's local space (a car's sits low).
    glm::vec3 CenterOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(glm::vec3 local);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddImpulse(glm::vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }
    /// A burst from `centre`: full strength there, none at `radius` and beyond, along the line
    /// from the centre moved down by `upwardsModifier` to the centre of mass. With
    /// ForceMode::Impulse pass strength × mass to give pieces of any mass the same speed.
    void AddExplosionForce(float strength, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Impulse);

    /// Teleports the body and its object (any velocity is kept).
    void SetPose(glm::vec3 position, glm::quat rotation);
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);
    void ResetRotation() { MoveRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    bool IsSleeping() const;
    void WakeUp();

    /// The Bullet body, for the vehicle layer; it lives as long as this component.
    btRigidBody& BulletBody() { return *body_; }
    bool InWorld() const { return world_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;

    void ApplyMassProperties();
    void ApplyGravity();
    Pose ObjectPose() const;
    Pose BodyPoseFor(const Pose& objectPose) const;
    Pose ObjectPoseFor(const btTransform& bodyPose) const;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> parts_;
    glm::vec3 localInertia_{1.0f};
    Pose writtenPose_;
    std::uint64_t syncedStamp_ = 0;  // the object's transform stamp when body and object last agreed
    glm::vec3 centerOfMass_{0.0f};
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int ownerSlot_ = -1;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool dirty_ = false;
};

}  // namespace stuntway
