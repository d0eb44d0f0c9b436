/*
 * Checks what checkpoints, the finish, drop zones and pickups do when a body enters them. Most
 * tests build one component in the fixture's scene, run a frame, call OnTriggerEnter by hand and
 * then read the fixture's counters and shared state. Time moves only through RunFrames and RunFor,
 * so delayed events arrive at known moments. The last test leaves the entry to the physics step
 * instead.
 */
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "track/CheckPoint.h"
#include "track/DropZone.h"
#include "track/FinishPoint.h"
#include "track/SpeicalPickups.h"

namespace stuntway::game {
namespace {

using TrackTriggers = testing::TrackWorld;

// The order in which the children are made matters, since the first one becomes the respawn point.
// The checkpoint then switches itself off, which keeps it from being taken twice, while the
// manager goes on pointing at the child.
TEST_F(TrackTriggers, ACheckpointWithChildrenMakesItsFirstChildTheRespawnPointOnce) {
    SceneObject& checkpoint = Make("CheckPoint");
    auto& component = checkpoint.AddComponent<CheckPoint>();
    SceneObject& first = Make("Respawn", &checkpoint);
    Make("Other", &checkpoint);
    RunFrames(1);
    component.OnTriggerEnter(Body("Player"));
    EXPECT_EQ(manager->spawnPosition.Get(), &first);
    EXPECT_FALSE(checkpoint.ActiveSelf());
}

TEST_F(TrackTriggers, ACheckpointWithoutChildrenMakesItselfTheRespawnPointEvenForAnUntaggedCar) {
    SceneObject& checkpoint = Make("CheckPoint");
    auto& component = checkpoint.AddComponent<CheckPoint>();
    RunFrames(1);
    // The tag is not looked at here, unlike at the finish, so any body that enters moves the
    // respawn point.
    component.OnTriggerEnter(Body("Untagged"));
    EXPECT_EQ(manager->spawnPosition.Get(), &checkpoint);
    EXPECT_FALSE(checkpoint.ActiveSelf());
}

TEST_F(TrackTriggers, TheFinishFiresOnceForThePlayerAfterItsDelay) {
    MakeAudio();
    sounds->levelCompleteEffects = Clip("level complete effects");
    SceneObject& finish = Make("FinishPoint");
    auto& collider = finish.AddComponent<BoxCollider>();
    collider.SetTrigger(true);
    auto& component = finish.AddComponent<FinishPoint>();
    component.executionDelay = 0.5f;
    int invoked = 0;
    component.onLevelComplete.AddPersistentListener([&invoked] { ++invoked; });
    RunFrames(1);
    Collider& player = Body("Player");
    component.OnTriggerEnter(Body("Untagged"));
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(EffectsPlaying(), 0);
    component.OnTriggerEnter(player);
    component.OnTriggerEnter(player);
    // The component's own listener runs at once, during the entry, while the level-complete count
    // changes only after the delay. The second entry adds neither a call nor a sound.
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(EffectsPlaying(), 1) << "the finish sounds once";
    EXPECT_FALSE(collider.Enabled());
    EXPECT_TRUE(finish.ActiveSelf());
    // The delay is 0.5 s, so nothing may have arrived after 0.4 s and exactly one event after 0.6
    // s.
    RunFor(0.4);
    EXPECT_EQ(levelCompletes, 0);
    RunFor(0.2);
    EXPECT_EQ(levelCompletes, 1);
    // Calling the method directly gets past the disabled collider, so the component itself must
    // remember that it has already fired.
    component.OnTriggerEnter(player);
    RunFor(1.0);
    EXPECT_EQ(levelCompletes, 1);
}

// One entry into a drop zone: when it happens (seconds after the first) and by what.
struct DropEntry {
    // Entries must be listed in rising order, because the test runs the time between one and the
    // next.
    double at;
    const char* tag;
};

// A fall with a life left counts in drops and takes that life. A fall with none left counts in
// lifeOvers, and the lives stay at 0.
struct DropCase {
    const char* what;
    int lives;
    std::vector<DropEntry> entries;
    int drops;
    int lifeOvers;
    int livesAfter;
};

// Takes only the parameter interface, because TestWithParam would bring in a second Test base
// beside the fixture's own.
class DropZoneTable : public testing::TrackWorld, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropZoneTable, CountsFallsAndLives) {
    const DropCase& c = GetParam();
    SceneObject& zone = Make("DropZone");
    auto& component = zone.AddComponent<DropZone>();
    // Shorter than the smallest spacing in the table, 0.1 s, so each event is out before the next
    // entry. The final 0.5 s run lets the last one through.
    component.executionDelay = 0.05f;
    RunFrames(1);
    database->playerLife = c.lives;
    double now = 0.0;
    for (const DropEntry& entry : c.entries) {
        RunFor(entry.at - now);
        now = entry.at;
        component.OnTriggerEnter(Body(entry.tag));
    }
    RunFor(0.5);
    EXPECT_EQ(drops, c.drops);
    EXPECT_EQ(lifeOvers, c.lifeOvers);
    EXPECT_EQ(database->playerLife, c.livesAfter);
}

// Falls close together count as one: 0.1 s after a counted fall is too soon and 0.25 s is enough.
// The wait runs from the counted fall, and entries in between don't restart it. With falls at 0.0,
// 0.1 and 0.25 the last one counts although it is just 0.15 s after the ignored one, and an
// untagged entry at 0.15 doesn't hold back a fall at 0.3.
INSTANTIATE_TEST_SUITE_P(
    Table, DropZoneTable,
    ::testing::Values(
        DropCase{"one life: a fall takes it", 1, {{0.0, "Player"}}, 1, 0, 0},
        DropCase{"no life: a fall ends the run", 0, {{0.0, "Player"}}, 0, 1, 0},
        DropCase{"one life: second fall ends the run", 1, {{0.0, "Player"}, {1.0, "Player"}}, 1, 1, 0},
        DropCase{"entries 0.1 s apart count once", 2, {{0.0, "Player"}, {0.1, "Player"}}, 1, 0, 1},
        DropCase{"third entry after 0.25 s counts again",
                 2,
                 {{0.0, "Player"}, {0.1, "Player"}, {0.25, "Player"}},
                 2,
                 0,
                 0},
        DropCase{"untagged entries never count", 1, {{0.0, "Untagged"}, {0.5, "AiControlled"}}, 0, 0, 1},
        DropCase{"an untagged entry re-arms only 0.2 s later",
                 2,
                 {{0.0, "Player"}, {0.15, "Untagged"}, {0.3, "Player"}},
                 2,
                 0,
                 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest allows only letters, digits and underscores in these names, so "one life: a
        // fall takes it" becomes "one_life__a_fall_takes_it". The cast is needed because isalnum
        // is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(TrackTriggers, ADropZoneSwitchedOffBeforeItsDelayRaisesNothing) {
    SceneObject& zone = Make("DropZone");
    auto& component = zone.AddComponent<DropZone>();
    component.executionDelay = 0.5f;
    RunFrames(1);
    component.OnTriggerEnter(Body("Player"));
    // Switching the object off within the 0.5 s delay must drop the pending event. The run of 1.0
    // s goes well past the time it would have come.
    zone.SetActive(false);
    RunFor(1.0);
    EXPECT_EQ(drops, 0);
}

TEST_F(TrackTriggers, APickupIsCollectedByThePlayerOnlyAndBurstsIntoItsParticles) {
    SceneObject& pickup = Make("Pickup");
    auto& component = pickup.AddComponent<SpeicalPickups>();
    // The particles sit on an object of their own, not under the pickup, so they go on playing
    // once the pickup is switched off.
    auto& burst = Make("Pickup Burst").AddComponent<ParticleSystem>();
    component.endingParticle = &burst;
    RunFrames(1);
    component.OnTriggerEnter(Body("AiControlled"));
    EXPECT_TRUE(pickup.ActiveSelf());
    EXPECT_FALSE(burst.IsPlaying());
    component.OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(pickup.ActiveSelf());
    EXPECT_TRUE(burst.IsPlaying());
}

TEST_F(TrackTriggers, APlayerBodyFallingIntoADropZoneIsCaughtByPhysics) {
    SceneObject& zone = Make("DropZone");
    zone.SetPosition({0.0f, -5.0f, 0.0f});
    auto& box = zone.AddComponent<BoxCollider>();
    // A height of 2 centred on -5 puts the top of the zone at -4, below the car, which falls in
    // under gravity within the 2 s. Nothing calls OnTriggerEnter here, so this also covers the tag
    // lookup and the trigger flag on a real collider.
    box.SetSize({20.0f, 2.0f, 20.0f});
    box.SetTrigger(true);
    zone.AddComponent<DropZone>();
    SceneObject& car = Make("Car");
    car.SetTag("Player");
    car.AddComponent<Rigidbody>().SetMass(1000.0f);
    car.AddComponent<BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
    RunFor(2.0);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(database->playerLife, 0);
}

}  // namespace
}  // namespace stuntway::game
