/*
 * Casts a vehicle's wheel rays through the physics world and reports the nearest solid object that
 * isn't part of the car. The callback rejects unwanted objects before their shapes are tested, so
 * a ray passes through them and can still find the road behind.
 */
#include "platform/vehicle/VehicleRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/CollisionGroups.h"

namespace stuntway {

namespace {
class WheelRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {
        m_collisionFilterGroup = collision_groups::kQuery;
        m_collisionFilterMask =
            collision_groups::kStatic | collision_groups::kDynamic | collision_groups::kKinematic;
        // Bullet's default convex ray test misses by decimetres on large boxes such as a road.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Bullet asks this per object, ahead of the exact shape test. The group and mask are checked
    // first, then the chassis, objects set to ignore it, and those without contact response, such
    // as triggers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The car's own body, and the pieces that ride along with it, are not road.
        return object != &chassis_ && object->checkCollideWith(&chassis_) && object->hasContactResponse();
    }

private:
    const btCollisionObject& chassis_;
};
}  // namespace

// Returns null and leaves result untouched on a miss; the vehicle takes a non-null pointer as
// ground contact.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    WheelRayCallback callback(from, to, chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace stuntway
