/*
 * Owns the Bullet world and keeps it in step with the scene objects that carry bodies and
 * colliders. Registration changes mostly just mark colliders dirty; Flush later takes each dirty
 * collider out and places it again, either as a part of a body's shape or as a Bullet object of
 * its own. A step runs in a fixed order: Flush, SyncIn, pre-step actions, Bullet, SyncOut, contact
 * calls and a last Flush, while a ray cast runs only the first two before it asks Bullet. Bullet
 * objects lead back to components through their user index, a slot in owners_ that is set on
 * registration or placement and freed on removal.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace stuntway {

namespace groups = collision_groups;

namespace {
// The 100 m/s holds for a step of 0.02 s; SyncIn compares the bare distance and does not look at
// dt.
constexpr float kTeleportDistance = 2.0f;  // metres in one step: 100 m/s
}  // namespace

// The members are built in the order the header declares them, since the dispatcher needs the
// configuration and the world needs all four parts before it. Destruction runs the other way, so
// the world goes before the parts it points to.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      contacts_(std::make_unique<ContactTracker>(*this, *dispatcher_)) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static objects get their bounds refreshed when they move (SyncIn), not every step.
    world_->setForceUpdateAllAabbs(false);
}

// Both loops run over copies because Remove erases from the member lists. Colliders go first, so
// each body has already let go of its parts when its own turn comes.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : std::vector<Collider*>(colliders_)) Remove(*c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) Remove(*b);
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::TryCurrent();
    auto* system = engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
    return system ? &system->World() : nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(world_->getGravity());
}

// Bullet's own setGravity overwrites the gravity of the active bodies and skips sleeping ones, so
// each registered body applies its own setting again afterwards.
void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) b->ApplyGravity();
}

// Returns an index into owners_, taking the most recently freed slot first. With slots 0, 1 and 2
// in use, freeing 1 makes the next call return 1, and the one after that 3.
int PhysicsWorld::AllocateSlot(Owner owner) {
    if (freeSlots_.empty()) {
        owners_.push_back(owner);
        return static_cast<int>(owners_.size()) - 1;
    }
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    owners_[static_cast<std::size_t>(slot)] = owner;
    return slot;
}

// A negative slot means none was held. Callers set their own copy to -1 afterwards, because a slot
// freed twice would be handed to two owners.
void PhysicsWorld::FreeSlot(int slot) {
    if (slot < 0) return;
    owners_[static_cast<std::size_t>(slot)] = {};
    freeSlots_.push_back(slot);
}

// For a body the child index picks the part; -1 or an index out of range falls back to the first
// part. A standalone collider returns before the index is looked at, so a mesh's triangle number
// may be passed here without harm.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) const {
    const int slot = object.getUserIndex();
    if (slot < 0 || slot >= static_cast<int>(owners_.size())) return nullptr;
    const Owner& owner = owners_[static_cast<std::size_t>(slot)];
    if (owner.collider) return owner.collider;
    if (!owner.body || owner.body->parts_.empty()) return nullptr;
    const auto& parts = owner.body->parts_;
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size()))
        return parts[static_cast<std::size_t>(childIndex)];
    return parts.front();
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject& object) const {
    const int slot = object.getUserIndex();
    if (slot < 0 || slot >= static_cast<int>(owners_.size())) return nullptr;
    const Owner& owner = owners_[static_cast<std::size_t>(slot)];
    return owner.body ? owner.body : (owner.collider ? owner.collider->AttachedBody() : nullptr);
}

// ---- registration ----

void PhysicsWorld::Add(Rigidbody& body) {
    assert(!body.world_);
    body.world_ = this;
    body.ownerSlot_ = AllocateSlot({&body, nullptr});
    body.body_->setUserIndex(body.ownerSlot_);
    bodies_.push_back(&body);
    // The object may have moved while the body was out of the world.
    const Pose pose = body.BodyPoseFor(body.ObjectPose());
    body.body_->setWorldTransform(pose.ToBt());
    body.body_->setInterpolationWorldTransform(pose.ToBt());
    body.writtenPose_ = body.ObjectPose();
    body.syncedStamp_ = 0;
    // No collider names this body as its owner yet, so it enters the world without parts. Marking
    // the colliders below it lets the next Flush choose their owners again, which may take some
    // from a body higher up.
    Rebuild(body);
    MarkSubtreeDirty(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this) return;
    if (body.body_->isInWorld()) world_->removeRigidBody(body.body_.get());
    std::erase(bodies_, &body);
    std::erase(dirtyBodies_, &body);
    FreeSlot(body.ownerSlot_);
    body.ownerSlot_ = -1;
    body.body_->setUserIndex(-1);
    body.world_ = nullptr;
    // The former parts are not placed here: the next Flush looks for another body above them and
    // otherwise makes them objects of their own.
    for (Collider* part : body.parts_) {
        part->partOf_ = nullptr;
        MarkDirty(*part);
    }
    body.parts_.clear();
    for (Collider* c : colliders_) {
        if (c->follows_ == &body) MarkDirty(*c);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    assert(!collider.world_);
    collider.world_ = this;
    // Each registration gets a fresh id, starting at 1; 0 stands for a collider that is not
    // registered.
    collider.id_ = nextColliderId_++;
    colliders_.push_back(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) return;
    std::vector<Rigidbody*> toRebuild;
    Detach(collider, toRebuild);
    // The body is rebuilt at once rather than at the next Flush, so its compound no longer points
    // to this collider's shape when the caller goes on to destroy it.
    for (Rigidbody* b : toRebuild) Rebuild(*b);
    std::erase(colliders_, &collider);
    std::erase(dirtyColliders_, &collider);
    collider.dirty_ = false;
    collider.world_ = nullptr;
    // The id is cleared only after this call, because the tracker's trigger pairs are kept by
    // collider id.
    contacts_->ColliderGone(collider);
    collider.id_ = 0;
}

void PhysicsWorld::Replace(Collider& collider) {
    if (collider.world_ != this) return;
    std::vector<Rigidbody*> toRebuild;
    Detach(collider, toRebuild);
    for (Rigidbody* b : toRebuild) Rebuild(*b);
    MarkDirty(collider);
}

void PhysicsWorld::Refresh(Rigidbody& body) {
    if (body.world_ != this) return;
    Rebuild(body);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    // The flag keeps the list free of duplicates, and a collider outside any world is ignored.
    if (collider.dirty_ || !collider.world_) return;
    collider.dirty_ = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsWorld::MarkSubtreeDirty(Rigidbody& body) {
    std::vector<Collider*> below;
    body.Object().GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below) MarkDirty(*c);
}

Rigidbody* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const SceneObject* o = &collider.Object(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            // A body that is not registered here is passed over and the search goes on upwards, so
            // the nearest registered body wins.
            if (body && body->world_ == this) return body;
        }
    }
    return nullptr;
}

// ---- structure ----

void PhysicsWorld::Prepare() {
    // Flush must come first: SyncIn follows the pointers from colliders to bodies, and those may
    // still name a body that has been removed until Flush has placed the colliders again.
    Flush();
    SyncIn();
}

void PhysicsWorld::Flush() {
    while (!dirtyColliders_.empty()) {
        std::vector<Collider*> work;
        // Working on a swapped-out list lets colliders be marked during the pass; the outer loop
        // then takes them in another round.
        work.swap(dirtyColliders_);
        std::vector<Rigidbody*> toRebuild;
        for (Collider* c : work) {
            c->dirty_ = false;
            if (c->world_ != this) continue;
            Detach(*c, toRebuild);
            Place(*c, toRebuild);
        }
        // Four colliders of one body put it in the list at least four times; sorting and unique
        // leave one rebuild. Ordering by slot instead of address keeps the order in which bodies
        // re-enter Bullet independent of memory layout.
        std::sort(toRebuild.begin(), toRebuild.end(),
                  [](const Rigidbody* a, const Rigidbody* b) { return a->ownerSlot_ < b->ownerSlot_; });
        toRebuild.erase(std::unique(toRebuild.begin(), toRebuild.end()), toRebuild.end());
        for (Rigidbody* b : toRebuild) Rebuild(*b);
    }
    // Old shapes must live until here, because a body's compound points to them until its rebuild.
    retiredShapes_.clear();
}

// Undoes either kind of placement. A body that loses a part is only noted in toRebuild, so the
// caller must rebuild it afterwards. A standalone object leaves Bullet before it is destroyed.
void PhysicsWorld::Detach(Collider& c, std::vector<Rigidbody*>& toRebuild) {
    if (c.partOf_) {
        toRebuild.push_back(c.partOf_);
        c.partOf_ = nullptr;
    }
    if (c.standalone_) {
        if (c.standalone_->isInWorld()) world_->removeRigidBody(c.standalone_.get());
        c.standalone_.reset();
        FreeSlot(c.ownerSlot_);
        c.ownerSlot_ = -1;
    }
    c.follows_ = nullptr;
}

void PhysicsWorld::Place(Collider& c, std::vector<Rigidbody*>& toRebuild) {
    if (c.shape_) retiredShapes_.push_back(std::move(c.shape_));
    // The absolute value lets a mirrored object, say with scale -2, get a shape of size 2.
    c.shape_ = c.MakeShape(glm::abs(c.Object().LossyScale()));
    Rigidbody* owner = FindOwner(c);
    // A sight-only collider stands alone even below a body: it must not push anything.
    if (c.sightOnly_) owner = nullptr;
    // Triggers and shapes that cannot be parts fall through and get their own Bullet object even
    // when there is an owner.
    if (owner && !c.isTrigger_ && c.CanBePart()) {
        c.partOf_ = owner;
        toRebuild.push_back(owner);
        return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape_.get());
    c.standalone_ = std::make_unique<btRigidBody>(info);
    btRigidBody& object = *c.standalone_;
    c.ownerSlot_ = AllocateSlot({nullptr, &c});
    object.setUserIndex(c.ownerSlot_);
    c.placedPose_ = c.WorldShapePose();
    c.syncedStamp_ = c.Object().TransformStamp();
    int flags = object.getCollisionFlags();
    if (c.isTrigger_ || c.sightOnly_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (owner) {
        c.follows_ = owner;
        // The shape's pose relative to the body. Without rotation, a body at x = 10 and a shape at
        // x = 12 give an offset of 2, so when the body reaches 15, SyncIn puts the shape at 17.
        c.offsetInBody_ = owner->body_->getWorldTransform().inverse() * c.placedPose_.ToBt();
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setActivationState(DISABLE_DEACTIVATION);
        // Without this the object would collide with the very body that carries it.
        object.setIgnoreCollisionCheck(owner->body_.get(), true);
        object.setWorldTransform(owner->body_->getWorldTransform() * c.offsetInBody_);
    } else {
        object.setWorldTransform(c.placedPose_.ToBt());
    }
    object.setInterpolationWorldTransform(object.getWorldTransform());
    object.setCollisionFlags(flags);
    // Bullet pairs two objects only when each one's mask holds the other's group. A mesh below a
    // body gets group 4 and mask 26 (2 + 8 + 16), so it meets dynamic bodies, triggers and rays,
    // but no static or other kinematic object.
    int group = c.isTrigger_ ? groups::kTrigger : (owner ? groups::kKinematic : groups::kStatic);
    int mask = c.isTrigger_ ? groups::kTriggerMask : (owner ? groups::kKinematicMask : groups::kStaticMask);
    if (c.sightOnly_ && !c.isTrigger_) {
        group = groups::kSightOnly;
        mask = groups::kSightOnlyMask;
    }
    world_->addRigidBody(&object, group, mask);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    btRigidBody& rb = *body.body_;
    if (rb.isInWorld()) world_->removeRigidBody(&rb);
    body.parts_.clear();
    std::vector<Collider*> below;
    body.Object().GetComponentsInChildren<Collider>(below, true);
    for (Collider* c : below) {
        // The subtree may also hold colliders that belong to a nearer body or stand alone; only
        // those placed on this body count.
        if (c->partOf_ == &body) body.parts_.push_back(c);
    }
    body.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(body.parts_.size()));
    const btTransform bodyPose = body.BodyPoseFor(body.ObjectPose()).ToBt();
    bool identity = true;
    for (Collider* part : body.parts_) {
        part->offsetInBody_ = bodyPose.inverse() * part->WorldShapePose().ToBt();
        const Pose offset = Pose::FromBt(part->offsetInBody_);
        identity = identity && offset.NearlyEquals(Pose{});
        // Children are added in the order of parts_, because ColliderOf uses Bullet's child index
        // as an index into that list.
        body.compound_->addChildShape(part->offsetInBody_, part->shape_.get());
    }
    // A single centred collider needs no compound: that saves the compound's extra dispatch.
    if (body.parts_.size() == 1 && identity) {
        rb.setCollisionShape(body.parts_.front()->shape_.get());
    } else {
        rb.setCollisionShape(body.compound_.get());
    }
    body.ApplyMassProperties();
    if (body.world_ != this) return;
    if (body.parts_.empty()) {
        // With group and mask 0 the body touches nothing and no ray finds it, yet it is still
        // simulated.
        world_->addRigidBody(&rb, 0, 0);
    } else if (body.kinematic_) {
        world_->addRigidBody(&rb, groups::kKinematic, groups::kKinematicMask);
    } else {
        world_->addRigidBody(&rb, groups::kDynamic, groups::kDynamicMask);
    }
    // This has to follow addRigidBody, which can give the body the world's gravity.
    body.ApplyGravity();
    rb.activate(true);
}

// ---- transforms ----

void PhysicsWorld::SyncIn() {
    // Objects whose transform has not changed since body and object last agreed are skipped
    // without computing their world pose: most of a level's colliders never move.
    for (Rigidbody* b : bodies_) {
        const std::uint64_t stamp = b->Object().TransformStamp();
        if (stamp == b->syncedStamp_) continue;
        b->syncedStamp_ = stamp;
        btRigidBody& rb = *b->body_;
        const Pose objectPose = b->ObjectPose();
        if (b->kinematic_) {
            const Pose target = b->BodyPoseFor(objectPose);
            const Pose current = Pose::FromBt(rb.getWorldTransform());
            if (!target.NearlyEquals(current)) {
                // The interpolation transform stays at the old pose, since Bullet derives a
                // kinematic body's velocity from the difference. In a 0.02 s step a move of 0.5 m
                // reads as 25 m/s; one of 3 m would read as 150 m/s, but it exceeds the teleport
                // limit.
                rb.setWorldTransform(target.ToBt());
                // A jump no car could make in one step is a placement, not a motion: it must not
                // hit whatever stands at the new place with the speed of the jump.
                if (glm::distance(target.position, current.position) > kTeleportDistance) {
                    rb.setInterpolationWorldTransform(rb.getWorldTransform());
                }
                // Bullet does not refresh the bounds of resting objects by itself here, so without
                // this a ray could miss the body at its new place.
                if (rb.isInWorld()) world_->updateSingleAabb(&rb);
            }
        } else if (!objectPose.NearlyEquals(b->writtenPose_)) {
            // Someone moved the object: the body jumps there and keeps its velocity.
            const btTransform t = b->BodyPoseFor(objectPose).ToBt();
            rb.setWorldTransform(t);
            rb.setInterpolationWorldTransform(t);
            rb.activate(true);
            if (rb.isInWorld()) world_->updateSingleAabb(&rb);
            b->writtenPose_ = objectPose;
        }
    }
    for (Collider* c : colliders_) {
        if (!c->standalone_) continue;
        btRigidBody& object = *c->standalone_;
        // Followers are moved on every call without a stamp check, and after the loop over the
        // bodies, so that they take the bodies' new transforms.
        if (c->follows_) {
            object.setWorldTransform(c->follows_->body_->getWorldTransform() * c->offsetInBody_);
            world_->updateSingleAabb(&object);
            continue;
        }
        const std::uint64_t stamp = c->Object().TransformStamp();
        if (stamp == c->syncedStamp_) continue;
        c->syncedStamp_ = stamp;
        const Pose pose = c->WorldShapePose();
        if (!pose.NearlyEquals(c->placedPose_)) {
            c->placedPose_ = pose;
            object.setWorldTransform(pose.ToBt());
            object.setInterpolationWorldTransform(pose.ToBt());
            world_->updateSingleAabb(&object);
        }
    }
}

void PhysicsWorld::SyncOut() {
    for (Rigidbody* b : bodies_) {
        // Kinematic bodies take their pose from the object, and a sleeping body has not moved, so
        // neither is written back.
        if (b->kinematic_ || !b->body_->isActive()) continue;
        const Pose pose = b->ObjectPoseFor(b->body_->getWorldTransform());
        b->Object().SetPositionAndRotation(pose.position, pose.rotation);
        b->writtenPose_ = pose;
        // The stamp is read after the object was written, so that the next SyncIn does not take
        // this write for a move made by someone else.
        b->syncedStamp_ = b->Object().TransformStamp();
    }
}

// ---- stepping and queries ----

void PhysicsWorld::Step(float dt) {
    // Written this way round, the test also rejects NaN.
    if (!(dt > 0.0f)) return;
    Prepare();
    // The vehicles' actions count as Bullet's own work: a bare world would run them inside its step.
    const auto simulationStart = std::chrono::steady_clock::now();
    // The loop runs over a copy, so an action may add or remove actions while it runs; the change
    // counts from the next step.
    for (btActionInterface* action : std::vector<btActionInterface*>(preStepActions_))
        action->updateAction(world_.get(), dt);
    // No substeps: exactly one internal step of the engine's fixed length.
    world_->stepSimulation(dt, 0, dt);
    simulationSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - simulationStart).count();
    ++stepCount_;
    // Objects get their new poses before the contact calls, so game code sees them where the step
    // left them.
    SyncOut();
    contacts_->AfterStep();
    // Calls may have changed the world; settle that before anything queries it.
    Flush();
}

void PhysicsWorld::AddPreStepAction(btActionInterface& action) {
    if (std::find(preStepActions_.begin(), preStepActions_.end(), &action) == preStepActions_.end()) {
        preStepActions_.push_back(&action);
    }
}

void PhysicsWorld::RemovePreStepAction(btActionInterface& action) {
    std::erase(preStepActions_, &action);
}

namespace {
// Adds the object layer test to Bullet's closest-hit search, which knows only groups and masks.
class FilteredRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredRayCallback(const btVector3& from, const btVector3& to, const PhysicsWorld& world,
                        std::uint32_t layers)
        : ClosestRayResultCallback(from, to), world_(world), layers_(layers) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* collider = world_.ColliderOf(*result.m_collisionObject, child);
        // Returning the fraction unchanged makes the ray pass through. If an object at 0.3 is
        // refused, the closest fraction stays at 1 and one at 0.7 can still be the hit.
        if (!collider) return m_closestHitFraction;
        const int layer = collider->Object().Layer();
        // Layer 3 is tested with bit value 8. Layers outside 0 to 31 have no bit and are never
        // hit, whatever the mask.
        if (layer < 0 || layer > 31 || !(layers_ & (1u << layer))) return m_closestHitFraction;
        // Stored only for accepted hits, so in the end it belongs to the same object as the
        // closest hit.
        childIndex = child;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    int childIndex = -1;

private:
    const PhysicsWorld& world_;
    std::uint32_t layers_;
};
}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers, std::uint32_t layerMask) {
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.0f)) return false;
    // A query can therefore restructure Bullet's world, so it must not be made while Bullet
    // iterates.
    Prepare();
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    FilteredRayCallback callback(from, to, *this, layerMask);
    callback.m_collisionFilterGroup = groups::kQuery;
    // Bullet's default convex ray test misses by decimetres on large boxes.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    callback.m_collisionFilterMask = groups::kStatic | groups::kDynamic | groups::kKinematic | groups::kSightOnly;
    if (includeTriggers) callback.m_collisionFilterMask |= groups::kTrigger;
    world_->rayTest(from, to, callback);
    // On a miss, as on the early return above, the caller's hit is left as it was.
    if (!callback.hasHit()) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at maxDistance: 0.25 of 40 gives 10, whatever
    // the length of the direction passed in.
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.collider = ColliderOf(*callback.m_collisionObject, callback.childIndex);
    hit.body = BodyOf(*callback.m_collisionObject);
    return true;
}

}  // namespace stuntway
