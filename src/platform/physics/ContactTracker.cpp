/*
 * Turns Bullet's contact manifolds into trigger enter, trigger exit and collision stay calls.
 * After a step, Collect gathers the trigger pairs and solid touches into sorted lists; comparing
 * the new pairs with those of the step before, kept in inside_, gives the enters and exits.
 * Delivery starts only once the lists are complete, since a call may switch colliders off or
 * destroy objects. A collider that leaves the world has its pairs moved from inside_ to
 * queuedExits_, and delivering_ decides whether those exits go out at once or at the end of the
 * running delivery.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace stuntway {

namespace {
// Points kept by the manifolds up to Bullet's breaking distance; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

// Orders by the first id and then by the second, so (3, 9) comes before (4, 1).
bool PairLess(std::uint64_t a0, std::uint64_t a1, std::uint64_t b0, std::uint64_t b1) {
    return a0 != b0 ? a0 < b0 : a1 < b1;
}

// Calls `call` on every active component of `object`, stopping if the object dies meanwhile.
void DeliverTo(const Ref<SceneObject>& object, const std::function<void(Component&)>& call) {
    // The index, the size and the reference are looked at again on each turn because a call may
    // add components or destroy the object; an iterator would not survive that.
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (c->IsActiveAndEnabled()) call(*c);
    }
}
}  // namespace

// The refs tell later whether the collider or object still lives. bodyObject stays empty when the
// body sits on the collider's own object, so its components are not called twice.
ContactTracker::Side ContactTracker::MakeSide(Collider& collider) const {
    Side side;
    side.collider = &collider;
    side.ref = Ref<Collider>(collider);
    side.object = Ref<SceneObject>(collider.Object());
    if (Rigidbody* body = collider.AttachedBody(); body && &body->Object() != &collider.Object()) {
        side.bodyObject = Ref<SceneObject>(body->Object());
    }
    return side;
}

void ContactTracker::Collect() {
    found_.clear();
    touches_.clear();
    touchIndex_.clear();
    const int count = dispatcher_.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& o0 = *manifold->getBody0();
        const btCollisionObject& o1 = *manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A gap of 0.004 counts as touching, as does any overlap (negative distance); a gap of
            // 0.03 does not.
            if (point.getDistance() >= kTouchDistance) continue;
            Collider* c0 = world_.ColliderOf(o0, point.m_index0);
            Collider* c1 = world_.ColliderOf(o1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->IsTrigger() != c1->IsTrigger()) {
                Collider& trigger = c0->IsTrigger() ? *c0 : *c1;
                Collider& other = c0->IsTrigger() ? *c1 : *c0;
                // This runs once per close point, so a pair can be listed several times; the sort
                // and unique below leave one.
                found_.push_back({trigger.WorldId(), other.WorldId(), MakeSide(trigger), MakeSide(other)});
                continue;
            }
            if (c0->IsTrigger()) continue;
            // ColliderOf found an owner for both objects, so neither slot is negative. Each fills
            // one half of the key: slots 2 and 5 give 0x0000000200000005.
            const auto slot0 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(o0.getUserIndex()));
            const auto slot1 = static_cast<std::uint64_t>(static_cast<std::uint32_t>(o1.getUserIndex()));
            const std::uint64_t key = (slot0 << 32) | slot1;
            // The index stored for a new key is the place the touch is about to take at the end of
            // touches_, so the push must follow directly.
            auto [it, fresh] = touchIndex_.try_emplace(key, touches_.size());
            if (fresh) {
                // There is one touch per pair of Bullet objects, not per pair of colliders: the
                // colliders at the first close point stand for it, and points on other parts of
                // the same body join its contacts.
                Touch touch{key, MakeSide(*c0), MakeSide(*c1), world_.BodyOf(o0), world_.BodyOf(o1), {}};
                touches_.push_back(std::move(touch));
            }
            // Bullet's normal points from B to A, which is out of b and towards a as Touch
            // requires.
            touches_[it->second].contacts.push_back(
                {ToGlm(point.getPositionWorldOnB()), ToGlm(point.m_normalWorldOnB), point.getDistance()});
        }
    }
    const auto less = [](const TriggerPair& a, const TriggerPair& b) {
        return PairLess(a.triggerId, a.otherId, b.triggerId, b.otherId);
    };
    const auto same = [](const TriggerPair& a, const TriggerPair& b) {
        return a.triggerId == b.triggerId && a.otherId == b.otherId;
    };
    // The set differences in AfterStep need both lists sorted by this order and without
    // duplicates.
    std::sort(found_.begin(), found_.end(), less);
    found_.erase(std::unique(found_.begin(), found_.end(), same), found_.end());
    // Sorting by slots makes the delivery order independent of the manifold order. The positions
    // in touchIndex_ no longer hold after this.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.key < b.key; });
}

void ContactTracker::AfterStep() {
    Collect();
    const auto less = [](const TriggerPair& a, const TriggerPair& b) {
        return PairLess(a.triggerId, a.otherId, b.triggerId, b.otherId);
    };
    // With pairs {1, 2} inside before and {2, 3} found now, 3 has entered and 1 has exited; 2 gets
    // no call.
    std::vector<TriggerPair> entered;
    std::vector<TriggerPair> exited;
    std::set_difference(found_.begin(), found_.end(), inside_.begin(), inside_.end(),
                        std::back_inserter(entered), less);
    std::set_difference(inside_.begin(), inside_.end(), found_.begin(), found_.end(),
                        std::back_inserter(exited), less);
    // Swapped before any delivery, so that ColliderGone, when reached from a call, takes pairs out
    // of the current set.
    inside_.swap(found_);

    delivering_ = true;
    for (const TriggerPair& pair : entered) {
        // An earlier call may have switched either collider off; its exit is then already queued.
        if (pair.trigger.ref && pair.other.ref && pair.trigger.ref->InWorld() && pair.other.ref->InWorld()) {
            DeliverTrigger(TriggerCall::Enter, pair);
        }
    }
    for (const TriggerPair& pair : exited) {
        // No check for being in the world here: these pairs have already left inside_, so
        // ColliderGone cannot queue them a second time.
        if (pair.trigger.ref && pair.other.ref) DeliverTrigger(TriggerCall::Exit, pair);
    }
    for (const Touch& touch : touches_) DeliverTouch(touch);
    DeliverQueuedExits();
    delivering_ = false;
}

void ContactTracker::ColliderGone(Collider& collider) {
    const std::uint64_t id = collider.WorldId();
    // A stable partition keeps the remaining pairs in sorted order, which the next step's set
    // differences rely on.
    auto gone = std::stable_partition(inside_.begin(), inside_.end(), [id](const TriggerPair& pair) {
        return pair.triggerId != id && pair.otherId != id;
    });
    queuedExits_.insert(queuedExits_.end(), gone, inside_.end());
    inside_.erase(gone, inside_.end());
    // Outside a delivery the exits go out at once. The flag is set meanwhile so that a call which
    // removes another collider only adds to the queue the running loop is reading.
    if (!delivering_) {
        delivering_ = true;
        DeliverQueuedExits();
        delivering_ = false;
    }
}

void ContactTracker::DeliverQueuedExits() {
    // Colliders that left the world are still in memory until the end of the frame, so the
    // raw pointers of these pairs are good while this runs.
    for (std::size_t i = 0; i < queuedExits_.size(); ++i) {
        // Copied because the call may append to queuedExits_ and move its storage.
        const TriggerPair pair = queuedExits_[i];
        DeliverTrigger(TriggerCall::Exit, pair);
    }
    queuedExits_.clear();
}

void ContactTracker::DeliverTrigger(TriggerCall call, const TriggerPair& pair) {
    const auto send = [call](const Side& receiver, Collider& argument) {
        const auto invoke = [call, &argument](Component& c) {
            if (call == TriggerCall::Enter) {
                c.OnTriggerEnter(argument);
            } else {
                c.OnTriggerExit(argument);
            }
        };
        DeliverTo(receiver.object, invoke);
        if (receiver.bodyObject && receiver.bodyObject != receiver.object)
            DeliverTo(receiver.bodyObject, invoke);
    };
    // Both sides are told, and each receives the other's collider.
    send(pair.trigger, *pair.other.collider);
    send(pair.other, *pair.trigger.collider);
}

void ContactTracker::DeliverTouch(const Touch& touch) {
    const auto send = [](const Side& receiver, const Side& other, const Ref<Rigidbody>& receiverBody,
                         const Ref<Rigidbody>& otherBody, std::vector<ContactPoint> contacts) {
        // An earlier call may have destroyed either collider, and then the touch is dropped for
        // both receivers.
        if (!receiver.ref || !other.ref) return;
        Collision collision;
        collision.collider = other.collider;
        collision.body = otherBody.Get();
        collision.contacts = std::move(contacts);
        if (!collision.contacts.empty()) collision.normal = collision.contacts.front().normal;
        // A side without a body counts as standing still: a receiver at 20 m/s along an axis
        // against a static wall gets 20, against a body doing 5 the same way it gets 15.
        const glm::vec3 mine = receiverBody ? receiverBody->Velocity() : glm::vec3(0.0f);
        const glm::vec3 theirs = otherBody ? otherBody->Velocity() : glm::vec3(0.0f);
        collision.relativeVelocity = mine - theirs;
        const auto invoke = [&collision](Component& c) { c.OnCollisionStay(collision); };
        DeliverTo(receiver.object, invoke);
        if (receiver.bodyObject && receiver.bodyObject != receiver.object)
            DeliverTo(receiver.bodyObject, invoke);
    };
    // The stored normals suit receiver a. For b they are reversed, while points and separations
    // are the same from both sides.
    std::vector<ContactPoint> flipped = touch.contacts;
    for (ContactPoint& p : flipped) p.normal = -p.normal;
    send(touch.a, touch.b, touch.bodyA, touch.bodyB, touch.contacts);
    send(touch.b, touch.a, touch.bodyB, touch.bodyA, std::move(flipped));
}

}  // namespace stuntway
