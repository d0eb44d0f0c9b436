// The garage drawn for real (SDL's offscreen driver on Mesa's software renderer) on a 16:9
// screen, a 19.5:9 phone and a 4:3 tablet: the stage camera stands outside the car, the car
// takes a sane share of the picture and lies whole inside it, and it throws its shadow on the
// turntable. The car's and its shadow's pixels are found by drawing the same frozen moment with
// and without them. Without a GL context every test here skips.
#include <cstdlib>

#include <gtest/gtest.h>

#include "FrameDifference.h"
#include "core/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneList.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

struct ShapeCase {
    int width, height;
    const char* name;
};

class GarageRenderTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = Window::Open(
            {.title = "garage", .width = GetParam().width, .height = GetParam().height, .vsync = false, .hidden = true});
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context; render tests need Mesa or a GPU";
        engine_ = std::make_unique<Engine>(EngineConfig{.dataDir = dir_.path()});
        engine_->GetScreen().SetSize(window_->DrawableWidth(), window_->DrawableHeight());
        auto& ui = engine_->AddSystem<UiSystem>();
        engine_->AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        render_ = &engine_->AddSystem<RenderSystem>(window_.get());
        ASSERT_TRUE(render_->Drawing());
        RegisterGamePrefabs(*engine_);
        RegisterGameScenes(*engine_);
        engine_->Scenes().LoadScene(scenes::kVehicleSelection);
        ASSERT_TRUE(engine_->RunUntil(
            [&] { return engine_->Scenes().ActiveScene().Name() == scenes::kVehicleSelection; }, 10'000));
        // The first visit's welcome note, closed as a player would.
        SceneObject* welcome = nullptr;
        ASSERT_TRUE(engine_->RunUntil([&] { return (welcome = SceneObject::Find("New Vehicle OK")) != nullptr; }, 600));
        ASSERT_TRUE(ui.TapObject(*welcome));
        engine_->RunFrames(60);  // the note gone, the car turned a little away from straight on
        Time::SetScale(0.0f);
    }
    void TearDown() override {
        if (!engine_) return;  // skipped before the engine was made
        Time::SetScale(1.0f);
        engine_.reset();
        window_.reset();
    }

    /// The garage car on show.
    static SceneObject* ShownCar() {
        SceneObject* cars = SceneObject::Find("Cars");
        if (!cars) return nullptr;
        for (std::size_t i = 0; i < cars->ChildCount(); ++i) {
            if (cars->Child(i)->ActiveSelf()) return cars->Child(i);
        }
        return nullptr;
    }

    Bitmap Draw(SceneObject* hidden = nullptr) { return test::DrawWithout(*engine_, *render_, hidden); }

    std::unique_ptr<Window> window_;
    testing::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
};

TEST_P(GarageRenderTest, TheCarStandsWholeInThePictureSeenFromOutside) {
    SceneObject* car = ShownCar();
    ASSERT_NE(car, nullptr);
    SceneObject* stage = SceneObject::Find("Stage Camera");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->GetComponent<Camera>(), nullptr);
    std::vector<MeshRenderer*> parts;
    car->GetComponentsInChildren<MeshRenderer>(parts);
    ASSERT_FALSE(parts.empty());
    for (const MeshRenderer* part : parts) {
        const glm::vec4 sphere = part->WorldBoundingSphere();
        EXPECT_GT(glm::distance(glm::vec3(sphere), stage->Position()), sphere.w) << part->Object().Name();
    }
    const Bitmap all = Draw();
    const test::Footprint shown = test::Difference(all, Draw(car));
    EXPECT_GE(shown.Share(), 0.04f) << "the car is the picture's subject";
    EXPECT_LE(shown.Share(), 0.35f) << "the car is seen whole, not from up close";
    EXPECT_GT(shown.left, 0);
    EXPECT_LT(shown.right, all.Width() - 1);
    EXPECT_GT(shown.top, 0);
    EXPECT_LT(shown.bottom, all.Height() - 1);
}

TEST_P(GarageRenderTest, TheCarThrowsItsShadowOnTheTurntable) {
    SceneObject* car = ShownCar();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(render_->Settings().shadows.enabled);
    const Bitmap shadowed = Draw();
    const Bitmap shadowedNoCar = Draw(car);
    render_->Settings().shadows.enabled = false;
    const Bitmap plain = Draw();
    const Bitmap plainNoCar = Draw(car);
    const test::Footprint withCar = test::Difference(shadowed, plain);
    const test::Footprint withoutCar = test::Difference(shadowedNoCar, plainNoCar);
    EXPECT_GT(withCar.Share(), 0.01f) << "a shadow to see";
    EXPECT_GT(withCar.pixels, withoutCar.pixels + withCar.pixels / 2) << "most of it is the car's";
    // Below the car's middle: on the turntable, not on the wall behind.
    const test::Footprint body = test::Difference(plain, plainNoCar);
    EXPECT_GT(withCar.meanRow, body.top);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GarageRenderTest,
                         ::testing::Values(ShapeCase{640, 360, "wide_16_by_9"}, ShapeCase{780, 360, "phone_19_5_by_9"},
                                           ShapeCase{480, 360, "tablet_4_by_3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway::game
