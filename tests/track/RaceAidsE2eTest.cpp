// The race aids on shipped levels played headless by the autopilot with real physics: the splits
// against the best run, the ghost of the best run, and the landing marker against where the car
// really comes down.
#include <gtest/gtest.h>

#include <functional>

#include "core/BestTimes.h"
#include "core/GameManager.h"
#include "core/GameplayAssists.h"
#include "platform/anim/PathAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "scenes/GameplayLevelRun.h"
#include "track/GhostShelf.h"
#include "track/LandingMarker.h"
#include "track/LevelManager.h"
#include "track/LevelRaceInfo.h"
#include "track/RaceRecorder.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

// Calls `watch` once a frame, after the frame's animation; the state it writes outlives the run.
class FrameWatch final : public EngineSystem {
public:
    explicit FrameWatch(std::function<void()> watch) : watch_(std::move(watch)) {}
    void OnAnimate(double, double) override { watch_(); }

private:
    std::function<void()> watch_;
};

// Plays a level to its end without a window. `before` runs once the headless systems are in place
// and may prepare the engine; `watch`, if given, is then called in each frame. Both work on the
// caller's locals, so what a test wants to check afterwards has to be copied into them during the
// run.
LevelRunResult Play(LevelId level, const std::function<void(Engine&)>& before, std::function<void()> watch = {}) {
    return RunLevelHeadless(level, {.addSystems = [&](Engine& engine) {
                                        AddHeadlessSystems(engine);
                                        before(engine);
                                        // An empty watch must not be added, as calling an empty
                                        // std::function throws. It is moved into the system, so
                                        // this callback counts on running once per Play.
                                        if (watch) engine.AddSystem<FrameWatch>(std::move(watch));
                                    }});
}

// Null as long as there is no GameManager, so the watches, which run in each frame, test the
// result before using it.
SceneObject* PlayerCar() {
    return GameManager::Instance ? GameManager::Instance->GiveMeActivePlayer() : nullptr;
}

// Level numbers count from zero: 0 is the first level and 6 the seventh.
constexpr LevelId kFirstLevel{GameSetting::present, 0};

TEST(RaceAidsE2e, EachCheckpointSplitsAgainstTheBestRunAndAFasterRunBecomesTheBest) {
    struct Split {
        int order;
        float seconds;
    };
    std::vector<Split> splits;
    std::vector<float> passedAt;
    RaceResult booked;
    std::vector<float> bookedSplits;
    // Declared out here rather than in the callback that fills it, so that the subscription lasts
    // through the whole run.
    Subscription heard;
    const LevelRunResult result = Play(
        kFirstLevel,
        [&](Engine& engine) {
            // The planted best run is slow overall, so the autopilot beats its 500 s, while its
            // splits of 3 and 4 s give known values to subtract.
            ASSERT_TRUE(BestTimeBook::Of(engine).Offer(LevelIdText(kFirstLevel), {.seconds = 500.0f, .splits = {3.0f, 4.0f}}));
            heard = RaceRecorder::SplitPassed.Subscribe([&](int order, float seconds) {
                splits.push_back({order, seconds});
                passedAt.push_back(RaceRecorder::Instance->RaceSeconds());
            });
        },
        [&] {
            // Runs on each frame after the finish, copying the result and the best splits out
            // while the engine is still there to ask.
            if (!RaceRecorder::Instance || !RaceRecorder::Instance->Result().finished) return;
            booked = RaceRecorder::Instance->Result();
            if (const LevelBestTime* best = BestTimeBook::Of(Engine::Current()).Find(LevelIdText(kFirstLevel)))
                bookedSplits = best->splits;
        });
    ASSERT_TRUE(result.Clean()) << result.Line();
    ASSERT_EQ(splits.size(), 2u) << "the first level has two checkpoints";
    EXPECT_EQ(splits[0].order, 0);
    EXPECT_EQ(splits[1].order, 1);
    // A split is the time now less the best run's time at the same gate: passing at 10 s against 3
    // s would give +7, so positive means slower.
    EXPECT_NEAR(splits[0].seconds, passedAt[0] - 3.0f, 1e-4f);
    EXPECT_NEAR(splits[1].seconds, passedAt[1] - 4.0f, 1e-4f);
    EXPECT_LT(passedAt[0], passedAt[1]);
    EXPECT_TRUE(booked.finished);
    EXPECT_TRUE(booked.newBest);
    EXPECT_NEAR(booked.seconds, result.seconds, 0.05f) << "the race clock agrees with the level checker's";
    ASSERT_EQ(bookedSplits.size(), 2u);
    // The booked best now holds this run's own gate times; the planted 3.0 is gone.
    EXPECT_NEAR(bookedSplits[0], passedAt[0], 1e-3f);
}

TEST(RaceAidsE2e, OnATrackThatDoublesBackEveryGateSplitsInTurn) {
    // The seventh present level's second gate faces back past the start.
    constexpr LevelId kDoublingBack{GameSetting::present, 6};
    std::vector<float> splits;
    std::size_t gates = 0;
    const LevelRunResult result = Play(kDoublingBack, [](Engine&) {}, [&] {
        RaceRecorder* recorder = RaceRecorder::Instance.Get();
        // Takes the splits from the first frame that shows the race finished and skips the rest.
        if (!recorder || !recorder->Result().finished || !splits.empty()) return;
        splits = recorder->Splits();
        const auto* level = LevelManager::instance ? LevelManager::instance->ActiveLevel() : nullptr;
        // The number of gates comes from the level itself, so a gate that was passed without a
        // split shows up as a difference in size.
        if (const auto* info = level ? level->GetComponent<LevelRaceInfo>() : nullptr) gates = info->checkpoints.size();
    });
    ASSERT_TRUE(result.Clean()) << result.Line();
    EXPECT_EQ(gates, 3u);
    ASSERT_EQ(splits.size(), gates);
    // Rising times show that the gates were taken in order, the one facing back included.
    EXPECT_LT(splits[0], splits[1]);
    EXPECT_LT(splits[1], splits[2]);
}

TEST(RaceAidsE2e, TheGhostDrivesItsRecordingAndCannotTouchThePlayer) {
    // The same level without a stored ghost gives the time and the health lost that the second run
    // has to match.
    const LevelRunResult alone = Play(kFirstLevel, [](Engine&) {});
    ASSERT_TRUE(alone.Clean()) << alone.Line();

    // A ghost parked across the road ahead of the start: a body there would stop the car.
    int shownFrames = 0;
    int offPose = 0;
    bool solid = false;
    GhostRecording parked;
    const LevelRunResult raced = Play(
        kFirstLevel,
        [](Engine&) {},
        [&] {
            SceneObject* ghost = SceneObject::Find("Ghost Car");
            SceneObject* car = PlayerCar();
            RaceRecorder* recorder = RaceRecorder::Instance.Get();
            if (!ghost || !car || !recorder) return;
            // An empty recording marks the first frame in which ghost, car and recorder all exist,
            // so the ghost is stored and inspected once.
            if (parked.SampleCount() == 0) {
                const glm::vec3 ahead = car->Position() + car->Rotation() * glm::vec3(0.0f, 0.0f, 25.0f);
                // 200 samples of one pose, 25 units ahead of the car. At 0.1 s a sample they span
                // 19.9 s, long enough for the player to drive through.
                for (int i = 0; i < 200; ++i) parked.Add({ahead, car->Rotation()});
                GhostShelf::Of(Engine::Current()).Store(kFirstLevel, parked);
                std::vector<Collider*> colliders;
                ghost->GetComponentsInChildren<Collider>(colliders, true);
                solid = !colliders.empty() || ghost->GetComponentInChildren<Rigidbody>(true);
            }
            // The first child carries the visible car, so the ghost object can still be found
            // while its car is hidden.
            if (!ghost->Child(0)->ActiveSelf()) return;
            ++shownFrames;
            // The pose is looked up again at the race clock's time, so a ghost that lagged by a
            // frame on a moving recording would be off as well.
            const Pose want = recorder->Ghost()->PoseAt(recorder->RaceSeconds());
            if (glm::distance(ghost->Position(), want.position) > 1e-3f) ++offPose;
        });
    ASSERT_TRUE(raced.Clean()) << raced.Line();
    EXPECT_FALSE(solid);
    // Without this, a ghost that never appeared would pass the pose check with zero faults.
    EXPECT_GT(shownFrames, 60);
    EXPECT_EQ(offPose, 0);
    // Comparing the times this closely works because a headless run of the same level repeats
    // itself; the slightest push from the ghost would change them.
    EXPECT_FLOAT_EQ(raced.seconds, alone.seconds) << "driven through, the ghost changed nothing";
    EXPECT_FLOAT_EQ(raced.healthLost, alone.healthLost);
}

TEST(RaceAidsE2e, AShortGhostWaitsAtItsFinishForASecondAndThenGoes) {
    // A best run of 4.9 s (50 samples) that drives straight on from the start.
    constexpr int kSamples = 50;
    // Fifty samples have 49 gaps between them, so at 0.1 s a gap the run lasts 4.9 s and not 5.
    const float duration = (kSamples - 1) * GhostRecording::kSampleSeconds;
    // A negative time means "not seen yet", for the race clock starts at zero.
    float lastShownAt = -1.0f;
    float firstHiddenAt = -1.0f;
    glm::vec3 finish{0.0f};
    glm::vec3 shownAtEnd{0.0f};
    bool stored = false;
    const LevelRunResult result = Play(kFirstLevel, [](Engine&) {}, [&] {
        SceneObject* ghost = SceneObject::Find("Ghost Car");
        SceneObject* car = PlayerCar();
        RaceRecorder* recorder = RaceRecorder::Instance.Get();
        if (!ghost || !car || !recorder) return;
        if (!stored) {
            GhostRecording run;
            // The samples lie 2 units apart along the car's heading, so the run ends 98 units
            // ahead of where the car stands now.
            for (int i = 0; i < kSamples; ++i)
                run.Add({car->Position() + car->Rotation() * glm::vec3(0.0f, 0.0f, 2.0f * static_cast<float>(i)),
                         car->Rotation()});
            finish = run.PoseAt(duration).position;
            GhostShelf::Of(Engine::Current()).Store(kFirstLevel, run);
            stored = true;
        }
        // Frames outside the running race are left out, as the ghost may be hidden there for other
        // reasons.
        if (!recorder->Running()) return;
        if (ghost->Child(0)->ActiveSelf()) {
            lastShownAt = recorder->RaceSeconds();
            shownAtEnd = ghost->Position();
        } else if (lastShownAt >= 0.0f && firstHiddenAt < 0.0f) {
            // Taken once, and only after the ghost has been shown, so the hidden frames before its
            // start do not count.
            firstHiddenAt = recorder->RaceSeconds();
        }
    });
    ASSERT_TRUE(result.Clean()) << result.Line();
    // The ghost should go at 5.9 s. A race of more than 7.9 s makes sure that this happens while
    // the clock still runs.
    ASSERT_GT(result.seconds, duration + 3.0f) << "the player is slower than this ghost";
    // The run's 4.9 s and one second of waiting make 5.9 s, both for the last frame shown and for
    // the first one hidden.
    EXPECT_NEAR(lastShownAt, duration + 1.0f, 0.05f);
    EXPECT_NEAR(firstHiddenAt, duration + 1.0f, 0.05f);
    EXPECT_LT(glm::distance(shownAtEnd, finish), 1e-3f) << "it waits where its run ended";
}

TEST(RaceAidsE2e, SwitchedOffTheGhostAndTheMarkerStayHidden) {
    bool ghostShown = false;
    bool markerShown = false;
    const LevelRunResult result = Play(
        {GameSetting::present, 1},
        [](Engine& engine) {
            // The ghost is there to be shown: 600 samples, nearly 60 s, are stored before the
            // level starts, so a hidden ghost is due to the switch and not to an empty shelf.
            GhostShelf::Of(engine).Store({GameSetting::present, 1}, [] {
                GhostRecording ghost;
                for (int i = 0; i < 600; ++i) ghost.Add({glm::vec3(0.0f, 40.0f, static_cast<float>(i)), {}});
                return ghost;
            }());
            ShowGhostCar(false);
            // This level has gaps that the car flies over, as the landing test below relies on, so
            // the marker would have had reason to show.
            ShowLandingMarker(false);
        },
        [&] {
            SceneObject* ghost = SceneObject::Find("Ghost Car");
            // Collected over all frames, so one frame of showing is enough to fail.
            ghostShown = ghostShown || (ghost && ghost->Child(0)->ActiveSelf());
            markerShown = markerShown || (LandingMarker::Instance && LandingMarker::Instance->Shown());
        });
    ASSERT_TRUE(result.Clean()) << result.Line();
    EXPECT_FALSE(ghostShown);
    EXPECT_FALSE(markerShown);
}

// Each free flight off a ramp: the first prediction the marker shows, and where the car's wheels
// meet the road again.
struct Flight {
    LandingPrediction predicted;
    glm::vec3 landed{0.0f};
    // Stays false when the run ends in mid-flight; `landed` then holds no landing.
    bool done = false;
};

TEST(RaceAidsE2e, TheMarkerShowsWhereTheCarLandsOverAShippedGap) {
    std::vector<Flight> flights;
    bool flying = false;
    const LevelRunResult result = Play({GameSetting::present, 1}, [](Engine&) {}, [&] {
        SceneObject* car = PlayerCar();
        LandingMarker* marker = LandingMarker::Instance.Get();
        if (!car || !marker) return;
        // A flight begins with the first frame that shows the marker. `flying` then keeps later,
        // better informed predictions of the same flight from replacing the first.
        if (marker->Shown() && !flying) {
            flying = true;
            flights.push_back({marker->Prediction()});
        }
        const auto* controller = car->GetComponent<CarController>();
        // The first wheel to touch ends the flight, and the car's position in that frame is taken
        // as the landing.
        if (flying && controller->WheelsOnGround() > 0) {
            flying = false;
            flights.back().landed = car->Position();
            flights.back().done = true;
        }
    });
    ASSERT_TRUE(result.Clean()) << result.Line();
    // With no flights the loop below would check nothing and pass.
    ASSERT_GE(flights.size(), 1u) << "the level's gaps are flown";
    for (const Flight& flight : flights) {
        ASSERT_TRUE(flight.done);
        EXPECT_TRUE(flight.predicted.lands);
        EXPECT_TRUE(flight.predicted.onRoad);
        // A distance in all three axes, so a marker at the right spot but the wrong height fails
        // too.
        EXPECT_LT(glm::distance(flight.predicted.point, flight.landed), 1.5f)
            << "predicted " << flight.predicted.point.x << "," << flight.predicted.point.y << ","
            << flight.predicted.point.z << " landed " << flight.landed.x << "," << flight.landed.y << ","
            << flight.landed.z;
    }
}

TEST(RaceAidsE2e, TheMarkerStaysHiddenWhileAScriptedRideCarriesTheCar) {
    // The first level ends in a scripted jump.
    int rideFrames = 0;
    int markedRideFrames = 0;
    bool inJump = false;
    Subscription start;
    Subscription stop;
    const LevelRunResult result = Play(
        kFirstLevel,
        [&](Engine&) {
            // The two events bracket a scripted jump, and the flag carries that state into the
            // frames between them.
            start = TriggerJumpFx::JumpFxStart.Subscribe([&] { inJump = true; });
            stop = TriggerJumpFx::JumpFxStop.Subscribe([&] { inJump = false; });
        },
        [&] {
            SceneObject* car = PlayerCar();
            LandingMarker* marker = LandingMarker::Instance.Get();
            if (!car || !marker) return;
            // A coaster's animation carries the car with its gravity held off.
            const auto* body = car->GetComponent<Rigidbody>();
            const auto* coaster = car->GetComponent<PathAnimation>();
            // Any one of three signs makes a ride: a scripted jump, gravity switched off, or the
            // path animation playing. A frame is skipped only if none of them holds.
            if (!inJump && body->UsesGravity() && !coaster->IsPlaying()) return;
            ++rideFrames;
            if (marker->Shown()) ++markedRideFrames;
        });
    ASSERT_TRUE(result.Clean()) << result.Line();
    // Proves that the car really was carried for a good while, as zero marked frames out of zero
    // would say nothing.
    EXPECT_GT(rideFrames, 60);
    EXPECT_EQ(markedRideFrames, 0);
}

}  // namespace
}  // namespace stuntway::game
