/*
 * Builds the small scenes of the physics tests. The fixture registers the physics system with the
 * engine first, then its helpers create objects, give them colliders and, where they should move,
 * a body. ContactProbe is attached to such an object and keeps what the callbacks deliver, for the
 * test to compare afterwards.
 */
#pragma once
// A headless engine with a physics world, and a probe component that records what it receives.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace stuntway::testing {

struct ContactProbe : Component {
    std::vector<std::string> calls;  // "enter:TAG", "exit:TAG"
    int stays = 0;
    std::vector<std::int64_t> stayFrames;
    Collision lastCollision;

    // The tag is copied into a string during the call, so the record stays valid after the other
    // object is destroyed.
    void OnTriggerEnter(Collider& other) override { calls.push_back("enter:" + other.Object().Tag()); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit:" + other.Object().Tag()); }
    void OnCollisionStay(Collision& collision) override {
        ++stays;
        lastCollision = collision;
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    // The base class is constructed first, so engine() is ready for use here.
    PhysicsFixture() : physics_(engine().AddSystem<PhysicsSystem>()) {}

    PhysicsWorld& World() { return physics_.World(); }

    SceneObject& Box(std::string name, glm::vec3 position, glm::vec3 size, SceneObject* parent = nullptr) {
        SceneObject& o = Make(std::move(name), parent);
        // Set after the parent is known and in world space, so a child's position is not relative
        // to its parent. The size is in full edge lengths.
        o.SetPosition(position);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // 1 m thick and centred at -0.5, which puts the top at y = 0.
    SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }
    Rigidbody& Dynamic(SceneObject& o, float mass = 1.0f) {
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    PhysicsSystem& physics_;
};

}  // namespace stuntway::testing
