#pragma once
// The simulation: Bullet's world, the bodies and colliders registered by active components,
// and the transform sync in both directions. Structural changes made by components between
// steps (activation, trigger flag, shape edits) are gathered and applied at the start of the
// next step or query, never while Bullet iterates.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace stuntway {

class Collider;
class ContactTracker;
class Rigidbody;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the running engine's PhysicsSystem, or nullptr when it has none.
    static PhysicsWorld* Current();

    /// One fixed step: pending changes, transforms in, simulation, transforms out, then the
    /// trigger and contact calls.
    void Step(float dt);
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = false, std::uint32_t layerMask = kAllLayers);
    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    std::int64_t StepCount() const { return stepCount_; }
    /// Wall-clock seconds spent inside Bullet's own step and the vehicles' actions, summed over all
    /// steps: what the world would cost bare, measured on the same world at the same moments
    /// (for benchmarks).
    double SimulationSeconds() const { return simulationSeconds_; }

    /// Bullet's world, for the vehicle layer's ray casts.
    btDiscreteDynamicsWorld& Bullet() { return *world_; }
    /// Actions run at the start of each step, after the transforms came in and before Bullet
    /// integrates. A raycast vehicle updated there leaves a resting car with zero velocity;
    /// as a Bullet action (after integration) it would read as still rising.
    void AddPreStepAction(btActionInterface& action);
    void RemovePreStepAction(btActionInterface& action);

    // Registration by the components.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// The collider's shape or trigger flag changed: it leaves the world now and is placed again.
    void Replace(Collider& collider);
    /// Kinematic flag or gravity changed: the body is re-added with its new group.
    void Refresh(Rigidbody& body);
    /// Changes pending and every moved transform applied, so that queries see the world as the
    /// objects stand now.
    void Prepare();

    /// The collider behind a Bullet object (and compound child index, -1 when unknown).
    Collider* ColliderOf(const btCollisionObject& object, int childIndex) const;
    Rigidbody* BodyOf(const btCollisionObject& object) const;

private:
    struct Owner {
        Rigidbody* body = nullptr;
        Collider* collider = nullptr;
    };

    int AllocateSlot(Owner owner);
    void FreeSlot(int slot);
    void Flush();
    void Place(Collider& collider, std::vector<Rigidbody*>& toRebuild);
    void Detach(Collider& collider, std::vector<Rigidbody*>& toRebuild);
    void Rebuild(Rigidbody& body);
    void AddBodyToWorld(Rigidbody& body);
    void MarkSubtreeDirty(Rigidbody& body);
    void MarkDirty(Collider& collider);
    Rigidbody* FindOwner(const Collider& collider) const;
    void SyncIn();
    void SyncOut();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<btActionInterface*> preStepActions_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    std::vector<Owner> owners_;
    std::vector<int> freeSlots_;
    std::uint64_t nextColliderId_ = 1;
    std::int64_t stepCount_ = 0;
    double simulationSeconds_ = 0.0;
};

}  // namespace stuntway
