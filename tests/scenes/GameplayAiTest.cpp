// The AI car in the whole game headless: on a shipped level it drives from its start to its
// destination over the surface built when the level starts, the same way on every run, its
// wheels spinning, and leaves the road once it has arrived.
#include <gtest/gtest.h>

#include <optional>

#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "track/CustomVehicleAI.h"

namespace stuntway::game {
namespace {

struct AiDrive {
    std::string tag;
    bool surfaceBeforeStart = false;
    bool arrived = false;
    std::int64_t arrivalFrame = -1;
    glm::vec3 at{0.0f};
    glm::vec3 destination{0.0f};
    float lowestAboveDestination = 1e9f;
    bool wheelsTurned = false;
    bool leftTheRoad = false;
};

AiDrive DriveAi(LevelId id) {
    Engine engine(EngineConfig{.headless = true});
    AddHeadlessSystems(engine);
    RegisterGameScenes(engine);
    RegisterGamePrefabs(engine);
    PrepareLevelRun(*GameAssets::Of(engine).Progress(), id);
    SetGameplayAutopilot(true);
    engine.Scenes().LoadScene(scenes::kGameplay);
    AiDrive drive;
    SceneObject* car = nullptr;
    engine.RunUntil([&] { return (car = SceneObject::Find(CustomVehicleAI::kActiveCarName)) != nullptr; }, 600);
    SetGameplayAutopilot(false);
    if (!car) return drive;
    drive.tag = car->Tag();
    Ref<NavAgent> agent = car->GetComponent<NavAgent>();
    auto* driver = car->GetComponent<CustomVehicleAI>();
    if (driver && driver->destination) drive.destination = driver->destination->Position();
    engine.RunUntil([&] { return agent && agent->Enabled(); }, 60 * 60);
    drive.surfaceBeforeStart = engine.GetSystem<NavSystem>()->ActiveMesh() != nullptr;
    // Its wheels spin from the race start on.
    SceneObject* wheels = car->FindChild("Wheels");
    Ref<SceneObject> wheel = wheels && !wheels->Children().empty() ? wheels->Children().front() : nullptr;
    const glm::quat before = wheel ? wheel->LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine.RunFrames(20);
    drive.wheelsTurned = wheel && glm::dot(before, wheel->LocalRotation()) < 0.999f;
    engine.RunUntil(
        [&] {
            if (!agent) return true;
            drive.lowestAboveDestination =
                std::min(drive.lowestAboveDestination, agent->Object().Position().y - drive.destination.y);
            return agent->Arrived();
        },
        60 * 90);
    if (!agent) return drive;
    drive.arrived = agent->Arrived() && agent->PathComplete();
    drive.arrivalFrame = Time::Frame();
    drive.at = agent->Object().Position();
    // Parked on the road it would hold the player behind it: it leaves instead.
    Ref<SceneObject> parked = &agent->Object();
    engine.RunFrames(static_cast<int>(CustomVehicleAI::kLeaveAfter * 60.0f) + 5);
    drive.leftTheRoad = !parked || !parked->ActiveInHierarchy();
    return drive;
}

TEST(GameplayAi, OnAShippedLevelTheAiCarReachesItsDestinationTheSameWayEveryRun) {
    for (LevelId id : {LevelId{GameSetting::present, 0}, LevelId{GameSetting::future, 0}}) {
        const AiDrive first = DriveAi(id);
        ASSERT_FALSE(first.tag.empty()) << LevelIdText(id) << ": no AI car";
        EXPECT_TRUE(first.surfaceBeforeStart) << LevelIdText(id);
        EXPECT_TRUE(first.arrived) << LevelIdText(id);
        EXPECT_TRUE(first.wheelsTurned) << LevelIdText(id);
        EXPECT_TRUE(first.leftTheRoad) << LevelIdText(id);
        const glm::vec2 apart{first.at.x - first.destination.x, first.at.z - first.destination.z};
        EXPECT_LT(glm::length(apart), 2.5f) << LevelIdText(id);
        // It drives on the road all the way, never below it.
        EXPECT_GT(first.lowestAboveDestination, -8.0f) << LevelIdText(id);
        const AiDrive second = DriveAi(id);
        EXPECT_EQ(second.tag, first.tag) << LevelIdText(id);
        EXPECT_EQ(second.arrivalFrame, first.arrivalFrame) << LevelIdText(id);
        EXPECT_EQ(second.at, first.at) << LevelIdText(id);
    }
}

}  // namespace
}  // namespace stuntway::game
