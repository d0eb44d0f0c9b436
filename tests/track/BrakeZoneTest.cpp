/*
 * Checks how a brake zone limits the player's car, by calling the zone's enter and exit handlers
 * directly with chosen colliders. An entry uses the zone up and limits the car only if it is the
 * player's. The player's exit from a used zone sets 105 km/h and arms the zone again.
 */
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "track/BrakeZone.h"

namespace stuntway::game {
namespace {

class BrakeZoneTest : public testing::TrackWorld {
protected:
    BrakeZoneTest() : car(MakeCar()) {
        // The box is added as an ordinary collider, so the IsTrigger() check in the first test
        // shows that the zone itself makes it a trigger.
        zone.AddComponent<BoxCollider>();
        zone.AddComponent<BrakeZone>().vehicleSpeed = 70.0f;
        RunFrames(2);
    }

    CarController& Controller() { return *car.GetComponent<CarController>(); }
    BrakeZone& Zone() { return *zone.GetComponent<BrakeZone>(); }
    Collider& PlayerCollider() { return *car.GetComponent<Collider>(); }

    SceneObject& car;
    SceneObject& zone = Make("BrakeZone");
};

TEST_F(BrakeZoneTest, MakesItsBoxATriggerAndLimitsThePlayerInsideThenSetsOneHundredAndFiveOnExit) {
    EXPECT_TRUE(zone.GetComponent<BoxCollider>()->IsTrigger());
    const float own = Controller().TopSpeedKmh();
    Zone().OnTriggerEnter(PlayerCollider());
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), 70.0f);
    Zone().OnTriggerExit(PlayerCollider());
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), 105.0f);
    // The car's own top speed differs from 105, so the exit sets a fixed value and does not
    // restore the old one.
    EXPECT_NE(own, 105.0f);
    // Re-armed: the next entry limits again.
    Zone().OnTriggerEnter(PlayerCollider());
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), 70.0f);
}

TEST_F(BrakeZoneTest, TheFirstColliderUsesTheZoneUpEvenWhenItIsNotThePlayers) {
    const float own = Controller().TopSpeedKmh();
    Zone().OnTriggerEnter(Body("AiControlled"));
    Zone().OnTriggerEnter(PlayerCollider());
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), own);
    // The AI car's exit does not re-arm the zone: the player's exit below still sets 105, which an
    // armed zone would not do.
    Zone().OnTriggerExit(Body("AiControlled"));
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), own);
    Zone().OnTriggerExit(PlayerCollider());
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), 105.0f);
}

TEST_F(BrakeZoneTest, LeavingAnArmedZoneChangesNothing) {
    const float own = Controller().TopSpeedKmh();
    Zone().OnTriggerExit(PlayerCollider());
    EXPECT_FLOAT_EQ(Controller().TopSpeedKmh(), own);
}

}  // namespace
}  // namespace stuntway::game
