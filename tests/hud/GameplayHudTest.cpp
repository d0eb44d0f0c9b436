// The HUD in the real gameplay scene, headless: the intro ends in the start button, a tap on
// it plays the countdown, whose end starts the race.
#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/SceneNames.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"

namespace stuntway::game {
namespace {

bool Shown(std::string_view name) {
    SceneObject* object = SceneObject::Find(name);
    return object && object->ActiveInHierarchy();
}

class GameplayHudTest : public ::testing::Test {
protected:
    GameplayHudTest() {
        engine.AddSystem<PhysicsSystem>();
        ui = &engine.AddSystem<UiSystem>();
        engine.AddSystem<AnimSystem>();
        RegisterGameScenes(engine);
        RegisterGamePrefabs(engine);
        PrepareLevelRun(*GameAssets::Of(engine).Progress(), {GameSetting::present, 0});
        started = GameManager::GameStartEvent.Subscribe([this] { startedAt = Time::Now(); });
    }
    ~GameplayHudTest() override { SetGameplayAutopilot(false); }

    void Load() {
        engine.Scenes().LoadScene(scenes::kGameplay);
        engine.RunFrames(2);
    }

    Engine engine{EngineConfig{.headless = true}};
    UiSystem* ui = nullptr;
    Subscription started;
    double startedAt = -1.0;
};

TEST_F(GameplayHudTest, TheIntroEndsInTheStartButtonAndTheCountdownStartsTheRace) {
    Load();
    ASSERT_NE(SceneObject::Find("321GOAnimation"), nullptr);
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_FALSE(Shown("PlayerControlls"));
    ASSERT_TRUE(engine.RunUntil([] { return Shown("StartButton"); }, 600));
    ASSERT_TRUE(ui->TapObject(*SceneObject::Find("StartButton")));
    engine.RunFrames(2);
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_TRUE(Shown("StartingAnimationCounter"));
    EXPECT_TRUE(Shown("3"));
    ASSERT_TRUE(engine.RunUntil([this] { return startedAt >= 0.0; }, 600));
    EXPECT_TRUE(Shown("PlayerControlls"));
    EXPECT_FALSE(Shown("GO"));
}

TEST_F(GameplayHudTest, TheAutopilotTapsStartAndDrivesToTheLevelCompletePanel) {
    SetGameplayAutopilot(true);
    Load();
    ASSERT_TRUE(engine.RunUntil([] { return Shown("LevelCompletePanel"); }, 60 * 150));
    auto* hud = UiManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_GE(startedAt, 0.0);
}

}  // namespace
}  // namespace stuntway::game
