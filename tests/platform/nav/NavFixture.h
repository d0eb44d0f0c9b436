#pragma once
// A headless engine with physics (the colliders a surface is built from) and the nav system.
#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/EngineFixture.h"

namespace stuntway::testing {

class NavFixture : public EngineFixture {
protected:
    NavFixture() {
        engine().AddSystem<PhysicsSystem>();
        nav_ = &engine().AddSystem<NavSystem>();
    }

    SceneObject& Solid(std::string name, glm::vec3 center, glm::vec3 size) {
        SceneObject& o = Make(std::move(name));
        o.SetPosition(center);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    /// A road 10 m wide with its top at height 0, from z = 0 to z = `length`.
    SceneObject& Road(float length = 200.0f) { return Solid("Road", {0, -0.5f, length / 2}, {10, 1, length}); }

    NavSurface& BuildSurface() {
        auto& surface = Make("Surface").AddComponent<NavSurface>();
        EXPECT_TRUE(surface.Build());
        return surface;
    }

    NavAgent& Agent(glm::vec3 at, float speed = 10.0f, float acceleration = 5.0f) {
        SceneObject& car = Make("Car");
        car.SetPosition(at);
        auto& agent = car.AddComponent<NavAgent>();
        agent.speed = speed;
        agent.acceleration = acceleration;
        return agent;
    }

    NavSystem* nav_ = nullptr;
};

}  // namespace stuntway::testing
