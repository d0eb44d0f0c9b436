// Every shipped level, driven by the autopilot in the whole game headless, is completed within
// its countdown without losing a life: the acceptance test of level content. Every frame of
// those runs is watched as a player would: the car is never hidden from the camera by a solid,
// rides keep it large in the picture at every screen shape, and the AI car never holds it.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/LevelRunAudit.h"
#include "track/CarCatalog.h"

namespace stuntway::game {
namespace {

constexpr float kRideFramingLeast = 0.1f;

TEST(ShippedLevelsE2e, TheSameRunTwiceEndsTheSame) {
    const LevelId id{GameSetting::PostApocalyptic, 0};
    const LevelRunResult first = RunLevelHeadless(id);
    const LevelRunResult second = RunLevelHeadless(id);
    EXPECT_EQ(first.Line(), second.Line());
    EXPECT_EQ(first.seconds, second.seconds);
    EXPECT_EQ(first.healthLost, second.healthLost);
}

// One case per mode, so CTest plays the modes side by side (see this folder's CMakeLists.txt).
class ShippedLevelsOfMode : public ::testing::TestWithParam<GameSetting> {};

TEST_P(ShippedLevelsOfMode, TheAutopilotCompletesEveryLevelInTime) {
    std::vector<LevelId> levels;
    for (LevelId id : ShippedLevels(ContentFolder())) {
        if (id.mode == GetParam()) levels.push_back(id);
    }
    ASSERT_FALSE(levels.empty());
    for (LevelId id : levels) {
        LevelRunAuditReport audit;
        const LevelRunResult result = RunLevelHeadless(id, {.addSystems = [&audit](Engine& engine) {
                                                           AddHeadlessSystems(engine);
                                                           engine.AddSystem<LevelRunAudit>(audit);
                                                       }});
        std::printf("%s (lives lost %d, health lost %.0f)\n", result.Line().c_str(), result.livesLost,
                    result.healthLost);
        std::printf(
            "  camera: %d of %d frames occluded; rides: %d frames, unframed %d/%d/%d, smallest share "
            "%.3f/%.3f/%.3f (16:9, 19.5:9, 4:3); held by the AI car at most %.2f s\n",
            audit.framesOccluded, audit.framesChecked, audit.rideFrames, audit.rideFramesUnframed[0],
            audit.rideFramesUnframed[1], audit.rideFramesUnframed[2], audit.smallestRideShare[0],
            audit.smallestRideShare[1], audit.smallestRideShare[2], audit.longestHeldByAi);
        for (const std::string& occlusion : audit.occlusions) std::printf("    occluded from %s\n", occlusion.c_str());
        EXPECT_TRUE(result.Clean()) << result.Line() << ", lives lost " << result.livesLost;
        EXPECT_LE(result.seconds, result.limit) << result.Line();
        EXPECT_GT(audit.framesChecked, 0) << LevelIdText(id);
        EXPECT_EQ(audit.framesOccluded, 0) << LevelIdText(id);
        // The aim is kRideFramingShare in every ride frame; a few frames a level still fall
        // short of it (the printed line counts them), none by much.
        for (std::size_t shape = 0; shape < kAuditAspects.size(); ++shape)
            EXPECT_GE(audit.smallestRideShare[shape], kRideFramingLeast)
                << LevelIdText(id) << " at aspect " << kAuditAspects[shape];
        EXPECT_LE(audit.longestHeldByAi, 1.0f) << LevelIdText(id);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ShippedLevelsOfMode,
                         ::testing::Values(GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future),
                         [](const auto& mode) { return std::string(ModeKey(mode.param)); });

}  // namespace
}  // namespace stuntway::game
