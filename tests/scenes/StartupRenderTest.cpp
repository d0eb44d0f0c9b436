// The start-up scene drawn for real (SDL's offscreen driver on Mesa's software renderer): the
// pictures are checked for what must be where. Without a GL context every test here skips.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneList.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
// The canvas reference is 1920x1080, so one canvas unit is half a pixel here.
constexpr float kPixelsPerUnit = 0.5f;

class StartupRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = Window::Open(
            {.title = "start-up", .width = kWidth, .height = kHeight, .vsync = false, .hidden = true});
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context; render tests need Mesa or a GPU";
    }

    /// One launch on the test's data folder, run until the start-up scene has drawn.
    void Launch() {
        engine_.reset();
        engine_ = std::make_unique<Engine>(EngineConfig{.dataDir = dir_.path()});
        engine_->GetScreen().SetSize(window_->DrawableWidth(), window_->DrawableHeight());
        engine_->AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        ui_ = &engine_->AddSystem<UiSystem>();
        render_ = &engine_->AddSystem<RenderSystem>(window_.get());
        ASSERT_TRUE(render_->Drawing());
        RegisterGamePrefabs(*engine_);
        RegisterGameScenes(*engine_);
        engine_->Scenes().LoadScene(0);
        engine_->RunFrames(3);
    }

    Bitmap Frame() {
        engine_->RunFrame();
        auto frame = render_->ReadFrame();
        EXPECT_TRUE(frame.has_value());
        return frame ? std::move(*frame) : Bitmap(kWidth, kHeight);
    }

    /// The colour at a point given in canvas units.
    static glm::vec3 At(const Bitmap& b, float x, float y) {
        return glm::vec3(
            b.ColorAt(static_cast<int>(x * kPixelsPerUnit), static_cast<int>(y * kPixelsPerUnit)));
    }
    /// The brightest pixel of a canvas-unit rectangle, as the sum of its channels.
    static float Brightest(const Bitmap& b, float x0, float y0, float x1, float y1) {
        float best = 0.0f;
        for (float y = y0; y < y1; y += 2.0f) {
            for (float x = x0; x < x1; x += 2.0f) {
                const glm::vec3 c = At(b, x, y);
                best = std::max(best, c.r + c.g + c.b);
            }
        }
        return best;
    }
    static bool Orange(glm::vec3 c) { return c.r > 0.75f && c.g > 0.3f && c.g < 0.75f && c.b < 0.35f; }

    static inline std::unique_ptr<Window> window_;
    testing::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    UiSystem* ui_ = nullptr;
    RenderSystem* render_ = nullptr;
};

TEST_F(StartupRenderTest, TheQuestionShowsOverTheSplashAndAcceptingLeavesIt) {
    Launch();
    const Bitmap asking = Frame();
    EXPECT_TRUE(Orange(At(asking, 590.0f, 635.0f))) << "the accept button";
    EXPECT_FALSE(Orange(At(asking, 1010.0f, 635.0f))) << "decline is the quiet choice";
    EXPECT_GT(Brightest(asking, 760.0f, 260.0f, 1160.0f, 330.0f), 2.7f) << "the white heading";

    ASSERT_TRUE(ui_->TapObject(*SceneObject::Find("Accept")));
    ASSERT_TRUE(
        engine_->RunUntil([&] { return engine_->Scenes().ActiveScene().Name() == "MainMenu"; }, 1'000'000));

    Launch();
    const Bitmap splash = Frame();
    EXPECT_FALSE(Orange(At(splash, 590.0f, 635.0f))) << "no question once accepted";
    EXPECT_GT(Brightest(splash, 660.0f, 330.0f, 1260.0f, 400.0f), 2.7f) << "the white title";
    const glm::vec3 sky = At(splash, 100.0f, 100.0f);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.6f) << "a dark backdrop";
}

}  // namespace
}  // namespace stuntway::game
