/*
 * Keeps one btRigidBody in step with a scene object: setters store values and push them into
 * Bullet, while the pose helpers translate between the object's origin and Bullet's centre of
 * mass. The Bullet body is built in the constructor and exists without a world, so settings may be
 * made before activation. Once world_ is set, changes to the kinematic flag or the centre of mass
 * also go through PhysicsWorld::Refresh.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace stuntway {

namespace {
// Gives a new body a valid collision shape before any collider supplies one; all bodies share it.
btEmptyShape& PlaceholderShape() {
    static btEmptyShape shape;
    return shape;
}

// Bullet's damping d scales velocity by (1 - d) per second; drag k is meant as exp(-k) per second.
float DragToDamping(float drag) {
    // Drag 1 gives a damping of about 0.632, leaving 0.368 of the velocity after one second.
    // Negative drag counts as zero.
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}
}  // namespace

Rigidbody::Rigidbody() {
    // The motion state is null, so poses are exchanged through the body's world transform instead
    // of Bullet callbacks.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &PlaceholderShape(), ToBt(localInertia_));
    info.m_friction = 0.6f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(-1);
    body_->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

Rigidbody::~Rigidbody() {
    // The world keeps raw pointers to its bodies, so a registered body must leave before it is
    // destroyed.
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnActivate() {
    if (auto* world = PhysicsWorld::Current()) {
        world->Add(*this);
    } else {
        Log().warn("physics: body on '{}' activated with no PhysicsSystem in the engine", Name());
    }
}

void Rigidbody::OnDeactivate() {
    if (world_) world_->Remove(*this);
}

// ---- mass and flags ----

void Rigidbody::ApplyMassProperties() {
    const btCollisionShape* shape = body_->getCollisionShape();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!parts_.empty()) {
        shape->calculateLocalInertia(mass_, inertia);
    } else {
        // No solid shape: inertia of a half-metre ball keeps the body well behaved.
        const float i = 0.4f * mass_ * 0.25f;
        // This is 2/5 · m · r² with r = 0.5, or a tenth of the mass: 1200 kg gives 120 about each
        // axis.
        inertia = btVector3(i, i, i);
    }
    // Keeps the real inertia even for a kinematic body, where Bullet is given zero below.
    localInertia_ = ToGlm(inertia);
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic_) {
        // Zero mass makes setMassProps raise CF_STATIC_OBJECT; setCollisionFlags must come after
        // it to overwrite that and leave the body kinematic only.
        body_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setMassProps(mass_, inertia);
        body_->setCollisionFlags(flags);
        // Plain setActivationState cannot leave DISABLE_DEACTIVATION, hence the forced call. Other
        // states stay as they are, so a mass change does not wake a sleeping body.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inverse inertia; the world-space tensor has to be
    // recomputed from it.
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyGravity() {
    int flags = body_->getFlags();
    if (useGravity_) {
        body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(world_ ? world_->Bullet().getGravity() : btVector3(0.0f, -9.81f, 0.0f));
    } else {
        // Without this flag Bullet would give the body the world's gravity again when it is added
        // to the world.
        body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is rejected too.
    if (!(mass > 0.0f)) {
        Log().warn("physics: mass {} for the body on '{}' ignored (must be positive)", mass, Name());
        return;
    }
    mass_ = mass;
    ApplyMassProperties();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyGravity();
    // Bullet does not integrate sleeping bodies, so the change would show no effect until
    // something else woke it.
    body_->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    syncedStamp_ = 0;
    body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body_->clearForces();
    if (world_) {
        world_->Refresh(*this);
        // A body turned dynamic starts from where its object stands now, not from a pose recorded
        // earlier.
        if (!kinematic_) writtenPose_ = ObjectPose();
    } else {
        ApplyMassProperties();
    }
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    body_->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    body_->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

void Rigidbody::SetCenterOfMass(glm::vec3 local) {
    // Taken before the offset changes, so the object stays put and only Bullet's origin moves: an
    // unrotated object at y = 2 with a local centre of (0, -0.4, 0) puts the body at y = 1.6.
    const Pose objectPose = ObjectPose();
    centerOfMass_ = local;
    body_->setWorldTransform(BodyPoseFor(objectPose).ToBt());
    // Bullet stores this transform separately, and setWorldTransform does not touch it.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    if (world_) world_->Refresh(*this);
}

// ---- velocities and forces ----

glm::vec3 Rigidbody::Velocity() const {
    return ToGlm(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (kinematic_) return;
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return ToGlm(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (kinematic_) return;
    body_->setAngularVelocity(ToBt(velocity));
    body_->activate(true);
}

glm::vec3 Rigidbody::PointVelocity(glm::vec3 worldPoint) const {
    // Despite its name, getVelocityInLocalPoint wants a world-axis offset from the centre of mass.
    // Spin (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6) to the linear velocity.
    const btVector3 relative = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    return ToGlm(body_->getVelocityInLocalPoint(relative));
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bypasses the mass, while the impulse case above is divided by it inside Bullet.
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force));
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    const btVector3 relative = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(ToBt(force), relative);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(ToBt(force), relative);
            break;
        case ForceMode::VelocityChange:
            // Bullet divides the impulse by the mass again, so 0.5 m/s on 4 kg becomes impulse 2
            // and a linear gain of 0.5. The spin gained still depends on the inertia.
            body_->applyImpulse(ToBt(force * mass_), relative);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float strength, glm::vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (kinematic_ || !(radius > 0.0f)) return;
    const glm::vec3 target = ToGlm(body_->getCenterOfMassPosition());
    const float distance = glm::length(target - centre);
    if (distance >= radius) return;
    // Only the direction uses the lowered centre; the falloff keeps the distance from the real
    // one, so the modifier adds lift without changing the strength.
    const glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 direction = target - from;
    const float length = glm::length(direction);
    // A body exactly at the lowered centre has no direction to normalise and is pushed straight
    // up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // Linear falloff: strength 100 at distance 4 of radius 10 gives 60. The early return at the
    // radius keeps the factor above zero.
    AddForce(direction * (strength * (1.0f - distance / radius)), mode);
}

// ---- poses ----

Pose Rigidbody::ObjectPose() const {
    return {Object().Position(), Object().Rotation()};
}

Pose Rigidbody::BodyPoseFor(const Pose& objectPose) const {
    return {objectPose.position + objectPose.rotation * centerOfMass_, objectPose.rotation};
}

// Exact inverse of BodyPoseFor: both rotate the same local offset, one adding it and the other
// subtracting it.
Pose Rigidbody::ObjectPoseFor(const btTransform& bodyPose) const {
    const Pose pose = Pose::FromBt(bodyPose);
    return {pose.position - pose.rotation * centerOfMass_, pose.rotation};
}

void Rigidbody::SetPose(glm::vec3 position, glm::quat rotation) {
    Object().SetPositionAndRotation(position, rotation);
    // Uses the pose read back from the object, so the body follows what the transform now reports.
    const btTransform t = BodyPoseFor(ObjectPose()).ToBt();
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    writtenPose_ = ObjectPose();
    body_->activate(true);
}

void Rigidbody::MovePosition(glm::vec3 position) {
    SetPose(position, Object().Rotation());
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    SetPose(Object().Position(), rotation);
}

glm::vec3 Rigidbody::Position() const {
    // Read from Bullet, not from the object, so the centre-of-mass offset must be taken off; the
    // rotation needs no such correction.
    return ObjectPoseFor(body_->getWorldTransform()).position;
}

glm::quat Rigidbody::Rotation() const {
    return ToGlm(body_->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
    return !kinematic_ && !body_->isActive();
}

void Rigidbody::WakeUp() {
    body_->activate(true);
}

}  // namespace stuntway
