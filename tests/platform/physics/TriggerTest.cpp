/*
 * Checks the enter and exit calls of trigger volumes. Most tests put a gate on the z axis, bring a
 * body into it by gliding, by carrying or by placing it there, and compare the recorded calls with
 * an exact list, so that a missing, doubled or misordered call fails. Other tests take one side
 * out of the world, or destroy it from within a callback, while the two still overlap.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

namespace stuntway::testing {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger volume 4 m long across the z axis at z = 10.
    SceneObject& Gate() {
        // Spans z = 8 to 12, and y = -1 to 3, so a body travelling at y = 1 passes through the
        // middle.
        SceneObject& gate = Box("Gate", {0, 1, 10}, {4, 4, 4});
        gate.SetTag("Gate");
        gate.GetComponent<BoxCollider>()->SetTrigger(true);
        return gate;
    }
    // A weightless ball that glides along +z at 10 m/s.
    Rigidbody& Runner(SceneObject& o) {
        // Moves the object to the start, 8 m before the gate's near face, and adds the body
        // itself, so the object must not have one yet. Tests that need a body at rest set the
        // velocity to zero afterwards and then place it.
        o.SetPosition({0, 1, 0});
        o.SetTag("Player");
        auto& body = Dynamic(o);
        body.SetUseGravity(false);
        body.SetVelocity({0, 0, 10});
        return body;
    }
};

TEST_F(TriggerTest, EnterAndExitOncePerPassOnBothObjectsWithTags) {
    struct Case {
        const char* name;
        bool colliderOnChild;
    };
    for (const Case& c : {Case{"collider on the body's object", false}, Case{"collider on a child", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject& gate = Gate();
        auto& gateProbe = gate.AddComponent<ContactProbe>();
        SceneObject& car = Make("Car");
        // Binds to the car itself in the first case. In the second, the child carries the collider
        // while the body and the probe stay on the car, which must get its calls all the same.
        SceneObject& shape = c.colliderOnChild ? Make("Shape", &car) : car;
        shape.SetTag("Player");
        shape.AddComponent<SphereCollider>().SetRadius(0.5f);
        auto& carProbe = car.AddComponent<ContactProbe>();
        Runner(car);

        RunFor(0.8);  // reaches z = 8: inside
        // The ball's centre is at the near face, so its front reaches 8.5.
        EXPECT_EQ(gateProbe.calls, std::vector<std::string>{"enter:Player"});
        EXPECT_EQ(carProbe.calls, std::vector<std::string>{"enter:Gate"});
        RunFor(1.0);  // z = 18: left
        // At z = 18 the ball's rear is at 17.5, well past the far face at 12.
        EXPECT_EQ(gateProbe.calls, (std::vector<std::string>{"enter:Player", "exit:Player"}));
        EXPECT_EQ(carProbe.calls, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
        EXPECT_EQ(gateProbe.stays + carProbe.stays, 0) << "triggers give no collision calls";
        Component::Destroy(gate);
        Component::Destroy(car);
        // Clears the gate and car away before the next case builds new ones in the same place.
        RunFrames(1);
    }
}

TEST_F(TriggerTest, KinematicBodyMovedByItsObjectEntersAndExits) {
    SceneObject& gate = Gate();
    auto& probe = gate.AddComponent<ContactProbe>();
    SceneObject& mover = Make("Mover");
    mover.SetTag("AiControlled");
    mover.AddComponent<BoxCollider>();
    mover.AddComponent<Rigidbody>().SetKinematic(true);
    // Steps of 0.25 m are exact in binary, so the loop does reach 20. That gives 81 frames,
    // several of them inside the gate, and an enter repeated for each move would show in the list.
    for (float z = 0.0f; z <= 20.0f; z += 0.25f) {
        mover.SetPosition({0, 1, z});
        RunFrames(1);
    }
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"enter:AiControlled", "exit:AiControlled"}));
}

TEST_F(TriggerTest, LeavingTheWorldWhileInsideExitsOnce) {
    // Four ways for an overlap to end without any movement: three on the car's side, one on the
    // trigger's own.
    enum class Way { DisableCollider, DeactivateObject, DestroyObject, DisableTrigger };
    for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::DestroyObject, Way::DisableTrigger}) {
        SCOPED_TRACE(static_cast<int>(way));
        SceneObject& gate = Gate();
        auto& gateProbe = gate.AddComponent<ContactProbe>();
        SceneObject& car = Make("Car");
        // Tells at the end whether the car still exists, because one of the ways has destroyed it
        // by then.
        const Ref<SceneObject> carRef(car);
        car.AddComponent<SphereCollider>();
        Runner(car).SetVelocity({0, 0, 0});
        // Placed at the gate's centre and at rest, so the car cannot leave by drifting out.
        car.SetPosition({0, 1, 10});
        RunFrames(3);
        ASSERT_EQ(gateProbe.calls, std::vector<std::string>{"enter:Player"});
        switch (way) {
            case Way::DisableCollider:
                car.GetComponent<SphereCollider>()->SetEnabled(false);
                break;
            case Way::DeactivateObject:
                car.SetActive(false);
                break;
            case Way::DestroyObject:
                // The expected exit still carries the tag, so the car's collider must be readable
                // during that call.
                Component::Destroy(car);
                break;
            case Way::DisableTrigger:
                gate.GetComponent<BoxCollider>()->SetEnabled(false);
                break;
        }
        // More frames than the exit needs, so that a second one would be caught.
        RunFrames(5);
        EXPECT_EQ(gateProbe.calls, (std::vector<std::string>{"enter:Player", "exit:Player"}));
        Component::Destroy(gate);
        if (carRef) Component::Destroy(*carRef);
        RunFrames(1);
    }
}

TEST_F(TriggerTest, ReactivatedTriggerSeesTheBodyStillInsideAgain) {
    SceneObject& gate = Gate();
    SceneObject& car = Make("Car");
    car.AddComponent<SphereCollider>();
    // The probe is on the car, which stays active while the gate is switched off and on.
    auto& probe = car.AddComponent<ContactProbe>();
    Runner(car).SetVelocity({0, 0, 0});
    car.SetPosition({0, 1, 10});
    RunFrames(2);
    gate.SetActive(false);
    RunFrames(2);
    // The car has not moved, yet it must be reported anew: the earlier overlap ended with the exit
    // and is not remembered.
    gate.SetActive(true);
    RunFrames(2);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"enter:Gate", "exit:Gate", "enter:Gate"}));
}

// A callback that destroys the other object must not break the calls still to come.
struct Destroyer : Component {
    // Runs while enter calls are still being given out, and further components on the same object
    // are yet to hear of the collider being destroyed.
    void OnTriggerEnter(Collider& other) override { Component::Destroy(other.Object()); }
};

TEST_F(TriggerTest, CallbackDestroyingTheOtherObjectIsSafe) {
    SceneObject& gate = Gate();
    gate.AddComponent<Destroyer>();
    // Added after the Destroyer, so both components receive the same events on the gate.
    auto& probe = gate.AddComponent<ContactProbe>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& car = Make("Car" + std::to_string(i));
        car.AddComponent<SphereCollider>();
        Runner(car).SetVelocity({0, 0, 0});
        // At x = -0.5, 0 and 0.5 the three cars are inside the gate together, so several enters
        // are pending when the first car is destroyed.
        car.SetPosition({static_cast<float>(i) * 0.5f - 0.5f, 1, 10});
    }
    RunFrames(3);
    // Three enters and three exits: a destroyed car must still give both of its calls.
    EXPECT_EQ(probe.calls.size(), 6u);
    EXPECT_EQ(SceneObject::Find("Car0"), nullptr);
    EXPECT_EQ(SceneObject::Find("Car2"), nullptr);
}

TEST_F(TriggerTest, SolidTurnedTriggerStopsCollidingAndFalls) {
    Floor();
    SceneObject& piece = Box("Piece", {0, 0.5f, 0}, {1, 1, 1});
    Dynamic(piece, 2.0f);
    RunFor(1.0);
    EXPECT_NEAR(piece.Position().y, 0.5f, 0.05f);
    // The body stays dynamic but no longer has a solid shape, so the floor cannot hold it. One
    // second of fall takes it from 0.5 to about -4.4.
    piece.GetComponent<BoxCollider>()->SetTrigger(true);
    RunFor(1.0);
    EXPECT_LT(piece.Position().y, -3.0f);
}

}  // namespace
}  // namespace stuntway::testing
