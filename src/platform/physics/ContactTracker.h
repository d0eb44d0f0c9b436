#pragma once
// Trigger enter/exit and collision stay, read from the dispatcher's contact manifolds after
// each step (one pass over the pairs the broadphase and narrow phase already produced) and
// delivered afterwards: nothing reaches game code while Bullet iterates. Calls go to the
// components of both objects involved and of a child collider's body object.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collision.h"

class btCollisionDispatcher;

namespace stuntway {

class Collider;
class PhysicsWorld;
class Rigidbody;

class ContactTracker {
public:
    ContactTracker(PhysicsWorld& world, btCollisionDispatcher& dispatcher)
        : world_(world), dispatcher_(dispatcher) {}

    /// Reads the manifolds of the step just taken and delivers the calls it implies.
    void AfterStep();
    /// A collider left the world: every trigger pair it was part of exits now.
    void ColliderGone(Collider& collider);

private:
    struct Side {
        Collider* collider = nullptr;
        Ref<Collider> ref;
        Ref<SceneObject> object;
        Ref<SceneObject> bodyObject;
    };
    struct TriggerPair {
        std::uint64_t triggerId = 0;
        std::uint64_t otherId = 0;
        Side trigger;
        Side other;
    };
    struct Touch {
        std::uint64_t key = 0;
        Side a;
        Side b;
        Ref<Rigidbody> bodyA;
        Ref<Rigidbody> bodyB;
        std::vector<ContactPoint> contacts;  // normals out of b, towards a
    };
    enum class TriggerCall { Enter, Exit };

    Side MakeSide(Collider& collider) const;
    void Collect();
    void DeliverTrigger(TriggerCall call, const TriggerPair& pair);
    void DeliverTouch(const Touch& touch);
    void DeliverQueuedExits();

    PhysicsWorld& world_;
    btCollisionDispatcher& dispatcher_;
    std::vector<TriggerPair> inside_;
    std::vector<TriggerPair> found_;
    std::vector<Touch> touches_;
    std::vector<TriggerPair> queuedExits_;
    std::unordered_map<std::uint64_t, std::size_t> touchIndex_;
    bool delivering_ = false;
};

}  // namespace stuntway
