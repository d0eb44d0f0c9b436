/*
 * Holds a player's car at chosen speeds in a small test world and checks that damage, engine
 * limits and effects switch exactly at their thresholds. The fixture makes the car and runs it for
 * two frames; a test then adds a ScrapingContact, which sets the velocity anew in each physics
 * step and, if touching, reports a contact to PlayerData. Jumps, the start and the end of a level
 * are played by raising their static events directly. Damage is read from the counters and the
 * manager that the world provides.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"
#include "track/TriggerJumpFx.h"
#include "track/VehicleSpeed.h"

namespace stuntway::game {
namespace {

// Holds the car at a speed along +z and reports a contact to it in every physics step, as a
// car scraping along a wall would get.
class ScrapingContact : public Component {
public:
    float speedMetres = 0.0f;
    bool touching = true;

    void OnPhysicsStep() override {
        // Set again in each step, so that whatever slows or lifts the car between steps cannot
        // move it off the threshold under test.
        Object().GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, speedMetres});
        // With touching off the component just holds the speed, which lets the effect tests run
        // without damage.
        if (!touching) return;
        Collision contact;
        Object().GetComponent<PlayerData>()->OnCollisionStay(contact);
    }
};

class PlayerCar : public testing::TrackWorld {
protected:
    PlayerCar() : car(MakeCar()) { RunFrames(2); }

    // The fastest body speed (m/s) whose km/h reading, as the controller reports it, is not
    // above `kmh`: the boundary itself wherever a float can hold it.
    float SpeedReading(float kmh) {
        auto& body = *car.GetComponent<Rigidbody>();
        auto& controller = *car.GetComponent<CarController>();
        auto reading = [&](float metres) {
            body.SetVelocity({0.0f, 0.0f, metres});
            return controller.SpeedKmh();
        };
        // Dividing by 3.6 can land a rounding step to either side of the boundary, so the loops
        // walk one float at a time: down while the reading is above `kmh`, then up while the next
        // float still reads no more than `kmh`. This relies on the reading growing with the speed.
        float metres = kmh / 3.6f;
        while (reading(metres) > kmh) metres = std::nextafter(metres, 0.0f);
        while (reading(std::nextafter(metres, 1e9f)) <= kmh) metres = std::nextafter(metres, 1e9f);
        // The body is left at the last speed probed, one float above the result, until something
        // sets its velocity again. A ScrapingContact does so in its first step.
        return metres;
    }

    ScrapingContact& Scrape(float kmh) {
        auto& contact = car.AddComponent<ScrapingContact>();
        contact.speedMetres = SpeedReading(kmh);
        return contact;
    }

    SceneObject& car;
};

TEST_F(PlayerCar, NoDamageAtExactlyTwentyKilometresAnHour) {
    auto& contact = Scrape(20.0f);
    ASSERT_FLOAT_EQ(car.GetComponent<CarController>()->SpeedKmh(), 20.0f);
    // Three seconds are more than twice the time a rearm takes in the next test, so a wrong hit
    // would have had time to show.
    RunFor(3.0);
    contact.touching = false;
    EXPECT_EQ(damages, 0);
    EXPECT_FLOAT_EQ(manager->currentHealth, 0.0f + database->playerMaxHealth);
}

// A hit costs 15 health. The first falls within 0.1 s, there is still one at 1.2 s, the second has
// come by 1.4 s and the third by 2.6 s, although the contact never ends.
TEST_F(PlayerCar, AboveTwentyOneHitThenNoneUntilRearmedHoweverLongTheContact) {
    Scrape(20.1f);
    RunFor(0.1);
    EXPECT_EQ(damages, 1);
    EXPECT_FLOAT_EQ(manager->currentHealth, database->playerMaxHealth - 15.0f);
    RunFor(1.1);
    EXPECT_EQ(damages, 1);
    RunFor(0.2);
    EXPECT_EQ(damages, 2);
    RunFor(1.2);
    EXPECT_EQ(damages, 3);
}

TEST_F(PlayerCar, TheRearmWaitsInScaledTime) {
    Scrape(30.0f);
    RunFor(0.1);
    ASSERT_EQ(damages, 1);
    // The five seconds at scale zero must not count towards the rearm. With them left out, 1.1 s
    // have passed at the next check, still one hit, and 1.4 s at the last, where the second has
    // come.
    Time::SetScale(0.0f);
    RunFor(5.0);
    Time::SetScale(1.0f);
    RunFor(1.0);
    EXPECT_EQ(damages, 1);
    RunFor(0.3);
    EXPECT_EQ(damages, 2);
}

TEST_F(PlayerCar, SpeedAndExhaustEffectsShowOnlyAboveSixteenMetresASecond) {
    auto& data = *car.GetComponent<PlayerData>();
    SceneObject& speedEffect = Make("Speed", &car);
    SceneObject& exhaust = Make("Exhaust", &car);
    data.speedEffect = &speedEffect;
    data.exhaustEffects = {&exhaust};
    auto& contact = car.AddComponent<ScrapingContact>();
    contact.touching = false;
    // This threshold is in metres a second, not km/h, and 16 itself is still too slow; 16.01 is
    // enough.
    contact.speedMetres = 16.0f;
    RunFrames(2);
    EXPECT_FALSE(speedEffect.ActiveSelf());
    EXPECT_FALSE(exhaust.ActiveSelf());
    contact.speedMetres = 16.01f;
    RunFrames(2);
    EXPECT_TRUE(speedEffect.ActiveSelf());
    EXPECT_TRUE(exhaust.ActiveSelf());
}

TEST_F(PlayerCar, TheStartSignalTurnsTheEngineOnAndJumpsShowTheTrailsAndTheExtraParts) {
    auto& data = *car.GetComponent<PlayerData>();
    auto& controller = *car.GetComponent<CarController>();
    data.TurnOffCar();
    // An engine that is off keeps low limits (100 and 10 rpm) rather than none; the start signal
    // raises them to 8000 and 1000.
    EXPECT_FLOAT_EQ(controller.MaxEngineRpm(), 100.0f);
    EXPECT_FLOAT_EQ(controller.MinEngineRpm(), 10.0f);
    GameManager::GameStartEvent.Raise();
    EXPECT_FLOAT_EQ(controller.MaxEngineRpm(), 8000.0f);
    EXPECT_FLOAT_EQ(controller.MinEngineRpm(), 1000.0f);

    SceneObject& wing = Make("Wing", &car);
    wing.SetActive(false);
    data.vehicleComponents = {&wing};
    SceneObject& trails = Make("Trails", &car);
    trails.SetActive(false);
    data.trails = &trails;
    // No frame runs between raising the event and the checks, so the parts have to switch inside
    // Raise itself.
    TriggerJumpFx::JumpFxStart.Raise();
    EXPECT_TRUE(wing.ActiveSelf());
    EXPECT_TRUE(trails.ActiveSelf());
    TriggerJumpFx::JumpFxStop.Raise();
    EXPECT_FALSE(wing.ActiveSelf());
    EXPECT_FALSE(trails.ActiveSelf());
    // The wing was hidden by the stop above, so it stays false only if an inactive car does not
    // answer the jump event.
    car.SetActive(false);
    TriggerJumpFx::JumpFxStart.Raise();
    EXPECT_FALSE(wing.ActiveSelf());
}

TEST_F(PlayerCar, SpeedParticlesPlayAboveSixtyAndHideForJumpsAndTheLevelsEnd) {
    SceneObject& particles = Make("Speed Particles", &car);
    auto& system = particles.AddComponent<ParticleSystem>();
    auto& speed = car.AddComponent<VehicleSpeed>();
    speed.speedPrefab = &particles;
    auto& contact = car.AddComponent<ScrapingContact>();
    contact.touching = false;
    // Exactly 60 km/h does not play the particles; 61 km/h, about 16.94 m/s, does.
    contact.speedMetres = SpeedReading(60.0f);
    RunFrames(2);
    EXPECT_FALSE(system.IsPlaying());
    contact.speedMetres = 61.0f / 3.6f;
    RunFrames(2);
    EXPECT_TRUE(system.IsPlaying());
    TriggerJumpFx::JumpFxStart.Raise();
    EXPECT_FALSE(particles.ActiveSelf());
    TriggerJumpFx::JumpFxStop.Raise();
    EXPECT_TRUE(particles.ActiveSelf());
    GameManager::LevelCompleteEvent.Raise();
    EXPECT_FALSE(particles.ActiveSelf());
    // A jump's end shows the particles again even after the level is complete, which gives the
    // game over event something to hide.
    TriggerJumpFx::JumpFxStop.Raise();
    EXPECT_TRUE(particles.ActiveSelf());
    GameManager::GameOverEvent.Raise();
    EXPECT_FALSE(particles.ActiveSelf());
}

}  // namespace
}  // namespace stuntway::game
