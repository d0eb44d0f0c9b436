// The scripted jump on a small world of its own: which entries start a ride, the closing
// jump's hold on the timer, the camera stations, the release and the camera hand-back.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "TrackWorld.h"
#include "core/TimeManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/SplineFollower.h"
#include "platform/anim/SplinePath.h"
#include "platform/vehicle/ChaseCamera.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

// High above the origin, with all positions of the ride given relative to it; the stations stand
// well off to either side, so the camera's place tells which one is in use.
constexpr glm::vec3 kLip{0.0f, 500.0f, 0.0f};
constexpr glm::vec3 kFirstStation{30.0f, 510.0f, 0.0f};
constexpr glm::vec3 kSecondStation{-30.0f, 505.0f, 40.0f};

// A player's car waiting just short of a jump, with a chase camera, a running countdown and a path
// to ride. Tests call the trigger's enter and exit handlers directly and then run frames, so a
// ride begins exactly when a test says so. The two counters record the start and stop events, and
// `stops` is what tells a test that the car was released.
class JumpSequence : public testing::TrackWorld {
protected:
    JumpSequence() {
        engine().AddSystem<AnimSystem>();
        timer = &manager->Object().AddComponent<TimeManager>();
        timer->SetMaxTargetTime(100.0f);
        chase = &Make("Car Camera").AddComponent<ChaseCamera>();
        manager->carCamera = chase;
        car = &MakeCar(0, kLip - glm::vec3(0.0f, 0.0f, 3.0f));
        body = car->GetComponent<Rigidbody>();
        // Gravity is on from the outset, so that switching it off for the ride and back on at the
        // release can both be seen.
        body->SetUseGravity(true);
        chase->SetTarget(car->GetComponent<CarController>());
        SceneObject& trigger = Make("Jump Trigger");
        jump = &trigger.AddComponent<TriggerJumpFx>();
        SceneObject& path = Make("Jump Path", &trigger);
        auto& spline = path.AddComponent<SplinePath>();
        // The path climbs 6 m at its middle and ends 40 m on at the height of the lip.
        spline.points = {kLip, kLip + glm::vec3(0, 6, 20), kLip + glm::vec3(0, 0, 40)};
        follower = &path.AddComponent<SplineFollower>();
        jump->splinePath = &spline;
        // Path fractions per second: at 0.5 the whole ride takes 1 / 0.5 = 2 s. The times expected
        // further down rest on this.
        jump->transitionSpeed = 0.5f;
        jump->JumpCamPos.emplace_back(&Station(kFirstStation));
        Count(TriggerJumpFx::JumpFxStart, starts);
        Count(TriggerJumpFx::JumpFxStop, stops);
        RunFrames(1);
        // The countdown has to be running before any entry, or a pause could not be told from a
        // timer that never started.
        timer->StartTimer();
    }

    SceneObject& Station(glm::vec3 at) {
        SceneObject& station = Make("Jump Camera");
        station.SetPosition(at);
        return station;
    }

    /// The car's own collider enters at `speed` m/s.
    void Enter(float speed) {
        // The speed must be set before the handler runs, because entry is decided on how fast the
        // car is at that moment.
        body->SetVelocity({0.0f, 0.0f, speed});
        jump->OnTriggerEnter(*car->GetComponent<Collider>());
    }

    void RunUntilReleased() {
        ASSERT_TRUE(RunUntil([this] { return stops > 0; }, 600));
    }

    TimeManager* timer = nullptr;
    ChaseCamera* chase = nullptr;
    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    TriggerJumpFx* jump = nullptr;
    SplineFollower* follower = nullptr;
    int starts = 0;
    int stops = 0;
};

enum class Entrant { PlayersCar, AiCar, LooseObject };

// `playerSpeed` goes to the player's car in each row, even when something else enters, so those
// rows show that a fast player does not start a ride for another object.
struct EntryCase {
    const char* what;
    Entrant entrant;
    float playerSpeed;
    bool closing;
    bool rides;
    bool timerPaused;
};

class JumpEntryTable : public JumpSequence, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(JumpEntryTable, OnlyThePlayersFastCarRidesAndAClosingJumpPausesTheTimerFirst) {
    const EntryCase& c = GetParam();
    jump->endingFx = c.closing;
    body->SetVelocity({0.0f, 0.0f, c.playerSpeed});
    if (c.entrant == Entrant::PlayersCar) {
        jump->OnTriggerEnter(*car->GetComponent<Collider>());
    } else {
        Collider& other = Body(c.entrant == Entrant::AiCar ? "AiControlled" : "Untagged");
        // The other object gets a rigid body of its own, so it is not turned away merely for
        // lacking one.
        other.Object().AddComponent<Rigidbody>();
        jump->OnTriggerEnter(other);
    }
    EXPECT_EQ(starts, c.rides ? 1 : 0) << c.what;
    // Gravity, the camera's target and the path follower change hands together: a ride takes all
    // three, and a refused entry must leave each as it was.
    EXPECT_EQ(body->UsesGravity(), !c.rides) << c.what;
    EXPECT_EQ(chase->Target() == nullptr, c.rides) << c.what;
    EXPECT_EQ(follower->target.Get() == car, c.rides) << c.what;
    EXPECT_EQ(timer->Paused(), c.timerPaused) << c.what;
    // A ride takes effect within the enter call itself: no frame has run since, yet the car is
    // already stopped and the camera is at its station.
    if (c.rides) {
        EXPECT_EQ(glm::length(body->Velocity()), 0.0f) << c.what;
        EXPECT_EQ(chase->FieldOfView(), 50.0f) << c.what;
        EXPECT_EQ(chase->Object().Position(), kFirstStation) << c.what;
    }
}

// The threshold is inclusive: 16.0 m/s rides and 15.9 does not. A closing jump pauses the timer
// even for a player's car too slow to ride, as at 10 m/s, since the pause comes before the speed
// check. A loose object does not pause it.
INSTANTIATE_TEST_SUITE_P(
    JumpSequence, JumpEntryTable,
    ::testing::Values(
        EntryCase{"the player's car just too slow", Entrant::PlayersCar, 15.9f, false, false, false},
        EntryCase{"the player's car at the threshold", Entrant::PlayersCar, 16.0f, false, true, false},
        EntryCase{"the AI car while the player is fast", Entrant::AiCar, 30.0f, false, false, false},
        EntryCase{"a loose object while the player is fast", Entrant::LooseObject, 30.0f, false, false, false},
        EntryCase{"a closing jump entered too slowly", Entrant::PlayersCar, 10.0f, true, false, true},
        EntryCase{"a closing jump ridden", Entrant::PlayersCar, 20.0f, true, true, true},
        EntryCase{"a closing jump touched by a loose object", Entrant::LooseObject, 20.0f, true, false, false}));

struct StationCase {
    const char* what;
    bool second;
    float checkedAt;  ///< path fraction
    glm::vec3 camera;
};

class JumpStationTable : public JumpSequence, public ::testing::WithParamInterface<StationCase> {};

TEST_P(JumpStationTable, TheSecondStationTakesOverPastFortyPercent) {
    const StationCase& c = GetParam();
    // The fixture has already placed the first station, so this adds the second one after it; the
    // order in the list decides which takes over.
    if (c.second) jump->JumpCamPos.emplace_back(&Station(kSecondStation));
    Enter(25.0f);
    // The run stops at the first frame at or past the wanted fraction. With frames of a sixtieth,
    // each adds 0.5 / 60, about 0.008, so a check at 0.38 still falls short of 0.40.
    ASSERT_TRUE(RunUntil([&] { return follower->percentage >= c.checkedAt; }, 600));
    EXPECT_EQ(chase->Object().Position(), c.camera) << c.what;
    // The camera keeps its eye on the car wherever it stands.
    const glm::vec3 toCar = glm::normalize(car->Position() - chase->Object().Position());
    // A dot product of 0.99 allows about 8 degrees between the camera's aim and the car.
    EXPECT_GT(glm::dot(chase->Object().Forward(), toCar), 0.99f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    JumpSequence, JumpStationTable,
    ::testing::Values(StationCase{"one station, early", false, 0.3f, kFirstStation},
                      StationCase{"one station, late", false, 0.9f, kFirstStation},
                      StationCase{"two stations, before 40 %", true, 0.38f, kFirstStation},
                      StationCase{"two stations, past 40 %", true, 0.45f, kSecondStation},
                      StationCase{"two stations, late", true, 0.9f, kSecondStation}));

TEST_F(JumpSequence, AStationThatDoesNotFollowTheCarKeepsItsOwnAim) {
    jump->camFollowPlayer = false;
    const glm::quat aim = glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
    jump->JumpCamPos[0]->SetRotation(aim);
    Enter(25.0f);
    ASSERT_TRUE(RunUntil([&] { return follower->percentage >= 0.5f; }, 600));
    // The forward directions are compared instead of the quaternions, because a quaternion and its
    // negative stand for the same rotation.
    EXPECT_LT(glm::distance(chase->Object().Rotation() * glm::vec3(0, 0, 1), aim * glm::vec3(0, 0, 1)), 1e-4f);
}

TEST_F(JumpSequence, TheRideCarriesTheCarToThePathsEndInAboutOneOverItsSpeed) {
    Enter(25.0f);
    // One second at 0.5 is half the path: 20 m along and near the 6 m crest, with the car not yet
    // released.
    RunFor(1.0);
    EXPECT_NEAR(car->Position().z, 20.0f, 1.0f);
    EXPECT_GT(car->Position().y, kLip.y + 5.0f);
    EXPECT_EQ(stops, 0);
    RunUntilReleased();
    // The 0.1 s of room takes in the frame the fixture ran before the entry.
    EXPECT_NEAR(Time::Now(), 2.0, 0.1);
    EXPECT_LT(glm::distance(car->Position(), kLip + glm::vec3(0, 0, 40)), 0.1f);
    EXPECT_EQ(starts, 1);
}

struct ReleaseCase {
    const char* what;
    float timeScale;
};

class JumpReleaseTable : public JumpSequence, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(JumpReleaseTable, TheCarLeavesWith35MetresASecondAndTheCameraReturnsAfterPointThreeRealSeconds) {
    const ReleaseCase& c = GetParam();
    Enter(25.0f);
    // Slowed after the entry, the two-second ride lasts 2 / 0.25 = 8 real seconds, which is why
    // the wait for the release is generous.
    Time::SetScale(c.timeScale);
    RunUntilReleased();
    // Only the part of the velocity along the car's nose is measured, so a little falling speed
    // does not count against it.
    EXPECT_NEAR(glm::dot(body->Velocity(), car->Forward()), TriggerJumpFx::kReleaseSpeed, 0.5f) << c.what;
    EXPECT_TRUE(body->UsesGravity()) << c.what;
    const double released = Time::RealNow();
    ASSERT_TRUE(RunUntil([this] { return chase->Target() != nullptr; }, 600)) << c.what;
    // The camera's delay runs on the real clock. Counted in scaled time it would take 0.3 / 0.25 =
    // 1.2 real seconds in the slow row. The margin is one and a half frames.
    EXPECT_NEAR(Time::RealNow() - released, 0.3, 1.5 / 60.0) << c.what;
    EXPECT_EQ(chase->Target(), car->GetComponent<CarController>()) << c.what;
    EXPECT_FALSE(timer->Paused()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(JumpSequence, JumpReleaseTable,
                         ::testing::Values(ReleaseCase{"at full speed", 1.0f},
                                           ReleaseCase{"in slow motion", 0.25f}));

TEST_F(JumpSequence, AClosingRideStopsTheCarAndKeepsTheCameraUntilTheLevelShouldHaveEnded) {
    jump->endingFx = true;
    Enter(25.0f);
    RunUntilReleased();
    RunFrames(1);
    EXPECT_LT(glm::length(body->Velocity()), 0.5f);
    EXPECT_TRUE(body->UsesGravity());
    // This wait and the 0.6 s after it bracket the end of the hold: still held about 5.5 s after
    // the release, and over by about 6.1 s.
    RunFor(5.5);
    EXPECT_EQ(chase->Target(), nullptr);
    EXPECT_TRUE(timer->Paused());
    // The finish would have ended the level (and this trigger) by now; a car that fell or
    // stopped short of it gets the countdown and the camera back.
    RunFor(0.6);
    EXPECT_FALSE(timer->Paused());
    EXPECT_EQ(chase->Target(), car->GetComponent<CarController>());
}

struct ReentryCase {
    const char* what;
    bool duringHold;  ///< back a second after the release, while the ride's hold still runs
    float speed;
    bool leaves;
    double resumedAfter;  ///< scaled seconds from the new entry, or the exit when it leaves
    // Starts over the whole test, the first ride included, so 1 means the second entry was
    // refused.
    int rides;
};

class ClosingReentryTable : public JumpSequence, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ClosingReentryTable, AClosingJumpEnteredAgainAfterARideThatStoppedShortGivesTheCountdownBack) {
    const ReentryCase& c = GetParam();
    jump->endingFx = true;
    Enter(25.0f);
    RunUntilReleased();
    // One branch comes back while the first ride's hold is pending, the other once it has run out
    // and the countdown is going again.
    if (c.duringHold) {
        RunFor(1.0);
    } else {
        ASSERT_TRUE(RunUntil([this] { return !timer->Paused(); }, 600)) << "the ride's hold is over";
    }
    // Driven round to the lip again (or put back there) after the ride fell short of the finish.
    jump->OnTriggerExit(*car->GetComponent<Collider>());
    car->SetPosition(kLip - glm::vec3(0.0f, 0.0f, 3.0f));
    Enter(c.speed);
    EXPECT_TRUE(timer->Paused()) << c.what;
    if (c.leaves) {
        RunFor(0.2);
        jump->OnTriggerExit(*car->GetComponent<Collider>());
    }
    // The clock starts at the entry, or at the exit for a car that leaves, to match what
    // `resumedAfter` is measured from.
    const double from = Time::Now();
    ASSERT_TRUE(RunUntil([this] { return !timer->Paused(); }, 1200)) << c.what << ": the countdown stays stopped";
    EXPECT_NEAR(Time::Now() - from, c.resumedAfter, 1.5 / 60.0) << c.what;
    EXPECT_EQ(starts, c.rides) << c.what;
    EXPECT_EQ(chase->Target(), car->GetComponent<CarController>()) << c.what << ": the camera comes back with it";
}

// A slow car gets the countdown back on leaving, or one second after entering if it stays. A new
// ride takes 2 s and then its own full hold. In the last row the first hold would run out a second
// short of its length after the new entry, so meeting the longer time proves that it no longer
// ends the pause.
INSTANTIATE_TEST_SUITE_P(
    JumpSequence, ClosingReentryTable,
    ::testing::Values(ReentryCase{"too slow, it drives on out", false, 8.0f, true, 0.0, 1},
                      ReentryCase{"too slow, it stands still inside", false, 8.0f, false, 1.0, 1},
                      ReentryCase{"fast enough, it rides again and stops short again", false, 25.0f, false,
                                  2.0 + TriggerJumpFx::kClosingHoldSeconds, 2},
                      ReentryCase{"fast, while the first ride's hold runs: the new ride's hold counts", true,
                                  25.0f, false, 2.0 + TriggerJumpFx::kClosingHoldSeconds, 2}));

struct SlowEntryCase {
    const char* what;
    bool leaves;
    double resumedAfter;
};

class SlowClosingEntryTable : public JumpSequence, public ::testing::WithParamInterface<SlowEntryCase> {};

// The first entry of all is the slow one here, so no earlier ride or hold can be what gives the
// countdown back.
TEST_P(SlowClosingEntryTable, ACarTooSlowForTheClosingRideDoesNotStopTheCountdownForGood) {
    const SlowEntryCase& c = GetParam();
    jump->endingFx = true;
    Enter(8.0f);
    ASSERT_TRUE(timer->Paused());
    RunFor(0.2);
    if (c.leaves) jump->OnTriggerExit(*car->GetComponent<Collider>());
    const double from = Time::Now();
    ASSERT_TRUE(RunUntil([this] { return !timer->Paused(); }, 600)) << c.what;
    EXPECT_NEAR(Time::Now() - from, c.resumedAfter, 1.5 / 60.0) << c.what;
    EXPECT_EQ(starts, 0) << c.what;
}

// The wait is measured after 0.2 s inside, so 0.8 here is the same one second from entry that a
// slow re-entry gets. Leaving resumes the countdown at once.
INSTANTIATE_TEST_SUITE_P(JumpSequence, SlowClosingEntryTable,
                         ::testing::Values(SlowEntryCase{"it drives on out of the volume", true, 0.0},
                                           SlowEntryCase{"it stands still inside", false, 0.8}));

}  // namespace
}  // namespace stuntway::game
