/*
 * Forwards static calls to the current PhysicsWorld, looked up anew each time. Without a world, a
 * ray cast warns and reports no hit, and a gravity change warns and is dropped.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace stuntway {

namespace {
PhysicsWorld* WorldOrWarn(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log().warn("physics: {} with no PhysicsSystem in the engine", what);
    return world;
}
}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      bool includeTriggers, std::uint32_t layerMask) {
    PhysicsWorld* world = WorldOrWarn("ray cast");
    return world && world->Raycast(origin, direction, maxDistance, hit, includeTriggers, layerMask);
}

// Falls back to the gravity a new PhysicsWorld starts with, without a warning.
glm::vec3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 gravity) {
    if (PhysicsWorld* world = WorldOrWarn("gravity set")) world->SetGravity(gravity);
}

}  // namespace stuntway
