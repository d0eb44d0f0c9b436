// A level of each mode drawn for real (SDL's offscreen driver on Mesa's software renderer), the
// autopilot driving, checked in every camera view for what a player would notice first: the
// camera never inside the car or the scenery, the car a sane share of the picture and low in
// it, and the road ahead in sight; on a 16:9 screen for every mode, and on a 19.5:9 phone, a
// 4:3 tablet and a small window for one. The car's and the road's pixels are found by drawing
// the same frozen moment with and without them. Without a GL context every test here skips.
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "track/CarCatalog.h"
#include "support/TempDir.h"
#include "FrameDifference.h"

namespace stuntway::game {
namespace {

using test::Difference;
using test::Footprint;

bool Inside(const BoxCollider& box, glm::vec3 world) {
    const glm::vec3 local = box.Object().InverseTransformPoint(world) - box.Center();
    const glm::vec3 half = box.Size() * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

struct ViewCase {
    ChaseView view;
    const char* name;
    float minCarShare, maxCarShare;
    bool carLow;              ///< the car sits in the lower half of the picture
    float minRoadAheadShare;  ///< road seen above the car (the whole road for the hood view)
};

const ViewCase kViews[] = {
    {ChaseView::Close, "close", 0.01f, 0.16f, true, 0.01f},
    {ChaseView::Far, "far", 0.004f, 0.08f, true, 0.01f},
    {ChaseView::Hood, "hood", 0.0f, 0.05f, false, 0.1f},
    {ChaseView::Top, "top", 0.01f, 0.2f, false, 0.0f},
};

/// A level's mode and the screen it is drawn on.
struct RenderCase {
    GameSetting mode;
    int width, height;
    const char* name;
};

class GameplayRenderTest : public ::testing::TestWithParam<RenderCase> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        width_ = GetParam().width;
        height_ = GetParam().height;
        window_ = Window::Open({.title = "gameplay", .width = width_, .height = height_, .vsync = false, .hidden = true});
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context; render tests need Mesa or a GPU";
        engine_ = std::make_unique<Engine>(EngineConfig{.dataDir = dir_.path()});
        engine_->GetScreen().SetSize(window_->DrawableWidth(), window_->DrawableHeight());
        engine_->AddSystem<PhysicsSystem>();
        engine_->AddSystem<UiSystem>();
        engine_->AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        render_ = &engine_->AddSystem<RenderSystem>(window_.get());
        ASSERT_TRUE(render_->Drawing());
        RegisterGamePrefabs(*engine_);
        RegisterGameScenes(*engine_);
        SetGameplayAutopilot(true);
        PrepareLevelRun(*GameAssets::Of(*engine_).Progress(), {GetParam().mode, 4});
        engine_->Scenes().LoadScene(scenes::kGameplay);
        ASSERT_TRUE(engine_->RunUntil([&] { return engine_->Scenes().ActiveScene().Name() == scenes::kGameplay; },
                                      100'000));
        // Through the intro and the countdown until the autopilot is under way.
        ASSERT_TRUE(engine_->RunUntil([&] { return Car() && Car()->SpeedKmh() > 40.0f; }, 6'000));
        chase_ = FindObjectOfType<ChaseCamera>();
        ASSERT_NE(chase_, nullptr);
        // The framing is what is checked: a shadow thrown ahead would count as car.
        render_->Settings().shadows.enabled = false;
    }
    void TearDown() override {
        if (!engine_) return;  // skipped before the engine was made
        Time::SetScale(1.0f);
        SetGameplayAutopilot(false);
        engine_.reset();
        window_.reset();
    }

    static CarController* Car() {
        SceneObject* car = SceneObject::FindWithTag("Player");
        return car ? car->GetComponent<CarController>() : nullptr;
    }

    /// The frozen moment drawn, with the renderers under `hidden` switched off.
    Bitmap Draw(SceneObject* hidden = nullptr) { return test::DrawWithout(*engine_, *render_, hidden); }

    void ExpectCameraClear(const char* when) {
        const glm::vec3 eye = chase_->Object().Position();
        const SceneObject& car = Car()->Object();
        for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
            if (box->IsTrigger()) continue;
            const bool own = &box->Object() == &car;
            const bool loose = box->Object().GetComponent<Rigidbody>() && !own;
            if (loose) continue;  // loose glass and other cars move through the view
            EXPECT_FALSE(Inside(*box, eye)) << when << ": the camera is inside " << box->Object().Name();
        }
    }

    /// From a share of this screen to a share of the 16:9 picture the views are framed for: a
    /// wider screen adds view at the sides, a narrower one above and below.
    float FramedScale() const {
        const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
        constexpr float kFramed = 16.0f / 9.0f;
        return std::max(aspect / kFramed, kFramed / aspect);
    }

    /// Every camera view in turn, checked as the header says.
    void ExpectEveryViewFramed() {
        SceneObject* road = nullptr;
        for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
            SceneObject* parent = r->Object().Parent();
            if (parent && parent->Name() == "Road Mesh") road = parent;
        }
        ASSERT_NE(road, nullptr);
        for (const ViewCase& c : kViews) {
            SCOPED_TRACE(c.name);
            chase_->SetView(c.view);
            engine_->RunFrames(90);  // settle into the view while driving
            ExpectCameraClear(c.name);
            Time::SetScale(0.0f);
            const Bitmap all = Draw();
            const Footprint car = Difference(all, Draw(&Car()->Object()), height_);
            EXPECT_GE(car.Share() * FramedScale(), c.minCarShare);
            EXPECT_LE(car.Share() * FramedScale(), c.maxCarShare);
            if (c.carLow) {
                EXPECT_GT(car.meanRow, height_ * 0.5) << "the car sits low, the road ahead above it";
            }
            // The road beyond the car: above the middle of its picture.
            const int horizon = car.pixels > 0 && c.carLow ? static_cast<int>(car.meanRow) : height_;
            const Footprint ahead = Difference(all, Draw(road), horizon);
            EXPECT_GE(ahead.Share(), c.minRoadAheadShare) << "road in sight ahead of the car";
            Time::SetScale(1.0f);
        }
    }

    int width_ = 0, height_ = 0;
    std::unique_ptr<Window> window_;
    testing::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    ChaseCamera* chase_ = nullptr;
};

TEST_P(GameplayRenderTest, EveryViewFramesTheCarAndTheRoadAheadFromOutside) { ExpectEveryViewFramed(); }

TEST_P(GameplayRenderTest, AfterARespawnTheCameraNeverPassesThroughTheCar) {
    chase_->SetView(ChaseView::Close);
    GameManager::PlayerHasDropped.Raise();
    for (int frame = 0; frame < 60; ++frame) {
        engine_->RunFrame();
        const BoxCollider* box = Car()->Object().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(Inside(*box, chase_->Object().Position())) << "frame " << frame << " after the respawn";
    }
    ExpectCameraClear("after the respawn");
}

std::string CaseName(const ::testing::TestParamInfo<RenderCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Modes, GameplayRenderTest,
                         ::testing::Values(RenderCase{GameSetting::present, 640, 360, "present"},
                                           RenderCase{GameSetting::PostApocalyptic, 640, 360, "post"},
                                           RenderCase{GameSetting::future, 640, 360, "future"}),
                         CaseName);

// The framing depends on the screen's shape, not on the era: one mode is enough.
using ScreenShapeRenderTest = GameplayRenderTest;

TEST_P(ScreenShapeRenderTest, EveryViewFramesTheCarAndTheRoadAheadFromOutside) { ExpectEveryViewFramed(); }

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeRenderTest,
                         ::testing::Values(RenderCase{GameSetting::present, 780, 360, "phone_19_5_by_9"},
                                           RenderCase{GameSetting::present, 480, 360, "tablet_4_by_3"},
                                           RenderCase{GameSetting::present, 320, 240, "small_window"}),
                         CaseName);

}  // namespace
}  // namespace stuntway::game
