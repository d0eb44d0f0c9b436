// The phone's path: a shipped level drawn on an OpenGL ES 3.0 context (Mesa offers one through
// SDL's offscreen driver) at every quality level, and at each the car and the road stay as
// plain to see as at the highest. Without an ES context the test skips.
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarController.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "support/TempDir.h"
#include "FrameDifference.h"

namespace stuntway::game {
namespace {

CarController* PlayerCar() {
    SceneObject* car = SceneObject::FindWithTag("Player");
    return car ? car->GetComponent<CarController>() : nullptr;
}

TEST(EsLevelRenderTest, AShippedLevelDrawsOnEsAtEveryQualityWithTheCarPlainToSee) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::Open(
        {.title = "es level", .width = 640, .height = 360, .vsync = false, .hidden = true, .openGlEs = true});
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine";
    testing::TempDir dir;
    {
        Engine engine(EngineConfig{.dataDir = dir.path()});
        engine.GetScreen().SetSize(window->DrawableWidth(), window->DrawableHeight());
        engine.AddSystem<PhysicsSystem>();
        engine.AddSystem<UiSystem>();
        engine.AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        engine.AddSystem<NavSystem>();
        auto& render = engine.AddSystem<RenderSystem>(window.get());
        ASSERT_TRUE(render.Drawing()) << "the shaders must build as GLSL ES 3.00";
        RegisterGamePrefabs(engine);
        RegisterGameScenes(engine);
        SetGameplayAutopilot(true);
        PrepareLevelRun(*GameAssets::Of(engine).Progress(), {GameSetting::future, 4});
        engine.Scenes().LoadScene(scenes::kGameplay);
        ASSERT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveScene().Name() == scenes::kGameplay; }, 100'000));
        ASSERT_TRUE(engine.RunUntil([&] { return PlayerCar() && PlayerCar()->SpeedKmh() > 40.0f; }, 6'000));
        Time::SetScale(0.0f);  // one frozen moment, drawn at each level
        render.Settings().shadows.enabled = false;  // a shadow thrown ahead would count as car
        SceneObject& car = PlayerCar()->Object();
        float highShare = 0.0f;
        for (QualityLevel level : {QualityLevel::High, QualityLevel::Medium, QualityLevel::Low}) {
            SCOPED_TRACE(QualityName(level));
            render.SetQualityLevel(level);
            const Bitmap with = test::DrawWithout(engine, render);
            EXPECT_GT(render.Stats().meshesDrawn, 20) << "the level is drawn";
            const float share = test::Difference(with, test::DrawWithout(engine, render, &car)).Share();
            if (level == QualityLevel::High) highShare = share;
            EXPECT_GT(share, 0.005f) << "the car is seen";
            EXPECT_NEAR(share, highShare, highShare * 0.25f) << "as large as at the highest level";
        }
        Time::SetScale(1.0f);
        SetGameplayAutopilot(false);
    }
}

}  // namespace
}  // namespace stuntway::game
