#pragma once
#include "platform/engine/EngineSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace stuntway {

/// Plugs the physics world into the engine: one world step per fixed step, so nothing moves
/// while the time scale is 0.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsWorld& World() { return world_; }
    void OnFixedStep(double dt) override { world_.Step(static_cast<float>(dt)); }

private:
    PhysicsWorld world_;
};

}  // namespace stuntway
