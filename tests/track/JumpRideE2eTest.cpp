// Shipped levels played headless with real physics: the autopilot reaches each jump fast enough
// to be carried over its gap and, let go on the far side, the car lands on the road and drives
// on to the finish.
#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/CarController.h"
#include "scenes/GameplayLevelRun.h"
#include "track/CarCatalog.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

struct RideCounts {
    int rides = 0;
    int landings = 0;
    double slowestLanding = 0.0;
};

// Counts the rides and, after each release, how long the car takes to stand on all its wheels.
// The counts outlive the run's engine.
class RideWatch final : public EngineSystem {
public:
    explicit RideWatch(RideCounts& counts) : counts_(counts) {}

    void OnAttach(Engine&) override {
        subscriptions_.push_back(TriggerJumpFx::JumpFxStart.Subscribe([this] { ++counts_.rides; }));
        subscriptions_.push_back(TriggerJumpFx::JumpFxStop.Subscribe([this] { releasedAt_ = Time::Now(); }));
    }

    void OnAnimate(double, double) override {
        if (releasedAt_ < 0.0 || !GameManager::Instance) return;
        SceneObject* car = GameManager::Instance->GiveMeActivePlayer();
        const CarController* controller = car ? car->GetComponent<CarController>() : nullptr;
        if (!controller || controller->WheelsOnGround() < 4) return;
        counts_.slowestLanding = std::max(counts_.slowestLanding, Time::Now() - releasedAt_);
        ++counts_.landings;
        releasedAt_ = -1.0;
    }

private:
    RideCounts& counts_;
    double releasedAt_ = -1.0;
    std::vector<Subscription> subscriptions_;
};

class JumpRideE2e : public ::testing::TestWithParam<LevelId> {};

TEST_P(JumpRideE2e, TheAutopilotIsCarriedOverEveryJumpAndLandsOnTheRoad) {
    const LevelId id = GetParam();
    const auto level = LoadLevel(id, ContentFolder());
    ASSERT_TRUE(level);
    const int jumps = static_cast<int>(level->layout.jumps.size());
    ASSERT_GT(jumps, 0);
    RideCounts counts;
    const RideCounts* watch = &counts;
    const LevelRunResult result = RunLevelHeadless(id, {.addSystems = [&counts](Engine& engine) {
                                                        AddHeadlessSystems(engine);
                                                        engine.AddSystem<RideWatch>(counts);
                                                    }});
    EXPECT_TRUE(result.Clean()) << result.Line();
    EXPECT_EQ(result.livesLost, 0) << result.Line();
    EXPECT_EQ(watch->rides, jumps) << result.Line();
    EXPECT_EQ(watch->landings, jumps) << result.Line();
    // Let go at ride height over the landing road, it settles on its four wheels at once.
    EXPECT_LT(watch->slowestLanding, 1.0) << result.Line();
}

// A first level's single jump, and a last level's long jumps with a closing jump at the finish.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, JumpRideE2e,
                         ::testing::Values(LevelId{GameSetting::present, 0}, LevelId{GameSetting::PostApocalyptic, 9}),
                         [](const auto& info) {
                             return std::string(ModeKey(info.param.mode)) + std::to_string(info.param.index);
                         });

}  // namespace
}  // namespace stuntway::game
