// Device events into the engine: keys, mouse, touch, focus, quit and the screenshot key,
// fed as SDL events into a real (offscreen) window's system.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/render/WindowSystem.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

// Checks that hand-built events passed to HandleEvent show up in the engine's Input, Screen and
// quit state, and that a screenshot key leaves a file on disk. The fixture shares one hidden
// window across its tests but builds a new engine and folder for each. Input changes are read
// after BeginFrame, or after RunFrame in the screenshot test, while focus and quit are also read
// straight after the event.
TEST(WindowSystemTest, ScancodesMapToGameKeys) {
    // Both Enter keys share one game key, and a key without a mapping gives Unknown. SDL numbers 1
    // to 9 as 30 to 38 and 0 as 39, so 0 needs a case of its own.
    const std::pair<int, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},       {SDL_SCANCODE_Z, Key::Z},         {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},    {SDL_SCANCODE_0, Key::Num0},      {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_F12, Key::F12},   {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (const auto& [scancode, key] : cases) {
        EXPECT_EQ(WindowSystem::KeyFromScancode(scancode), key) << "scancode " << scancode;
    }
}

class WindowSystemEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a display server SDL needs a driver that works headless, chosen before the
        // window opens. The last argument 0 keeps a driver the caller has already set.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = Window::Open({.title = "window tests", .width = 640, .height = 360, .vsync = false, .hidden = true});
    }
    // Closes the window while the test program is still running, not during static destruction at
    // exit.
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so the null system_ is never used.
        if (!window_) GTEST_SKIP() << "no window with an OpenGL context on this machine";
        engine_ = std::make_unique<Engine>();
        system_ = &engine_->AddSystem<WindowSystem>(*window_, folder_.path());
    }
    // Zeroing the event leaves key.repeat at 0, so it counts as a real press or release.
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        system_->HandleEvent(e);
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        system_->HandleEvent(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        system_->HandleEvent(e);
    }

    // The namespace is spelled out because the Window method above hides the class name here.
    static inline std::unique_ptr<stuntway::Window> window_;
    testing::TempDir folder_;
    // Declared after folder_, so the engine is destroyed first, while its screenshot folder still
    // exists. It owns the system that system_ points to.
    std::unique_ptr<Engine> engine_;
    WindowSystem* system_ = nullptr;
};

TEST_F(WindowSystemEventsTest, TheScreenTakesTheDrawableSize) {
    EXPECT_EQ(engine_->GetScreen().Width(), window_->DrawableWidth());
    EXPECT_EQ(engine_->GetScreen().Height(), window_->DrawableHeight());
}

TEST_F(WindowSystemEventsTest, KeysReachInputAndRepeatsAreIgnored) {
    Key(SDL_SCANCODE_SPACE, true);
    engine_->GetInput().BeginFrame();
    EXPECT_TRUE(engine_->GetInput().Pressed(Key::Space));
    SDL_Event repeat{};
    repeat.type = SDL_KEYUP;
    repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // A release marked as a repeat makes the check visible: if it were handled, Space would no
    // longer be held.
    repeat.key.repeat = 1;
    system_->HandleEvent(repeat);
    engine_->GetInput().BeginFrame();
    EXPECT_TRUE(engine_->GetInput().Held(Key::Space));
    Key(SDL_SCANCODE_SPACE, false);
    engine_->GetInput().BeginFrame();
    EXPECT_FALSE(engine_->GetInput().Held(Key::Space));
}

TEST_F(WindowSystemEventsTest, FingersArriveInPixelsWithTheirOwnIds) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 8, 1.0f, 1.0f);
    Input& input = engine_->GetInput();
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    const Pointer& first = input.Pointers()[0];
    // On a 640 by 360 drawable the first finger lands at 160, 180.
    EXPECT_NEAR(first.position.x, 0.25f * static_cast<float>(window_->DrawableWidth()), 0.5f);
    EXPECT_NEAR(first.position.y, 0.5f * static_cast<float>(window_->DrawableHeight()), 0.5f);
    EXPECT_TRUE(first.pressedThisFrame);
    EXPECT_NE(first.id, input.Pointers()[1].id);
    EXPECT_NE(first.id, 0) << "id 0 is the mouse";
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    input.BeginFrame();
    bool released = false;
    for (const Pointer& p : input.Pointers()) released = released || (p.id == first.id && p.releasedThisFrame);
    EXPECT_TRUE(released);
}

TEST_F(WindowSystemEventsTest, LosingFocusPausesAndDropsHeldInput) {
    Key(SDL_SCANCODE_UP, true);
    // Makes Up count as held before focus goes, so the later check proves it was dropped.
    engine_->GetInput().BeginFrame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    engine_->GetInput().BeginFrame();
    EXPECT_FALSE(engine_->GetScreen().HasFocus());
    EXPECT_FALSE(engine_->GetInput().Held(Key::Up)) << "a key released while away must not stay held";
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(engine_->GetScreen().HasFocus());
}

TEST_F(WindowSystemEventsTest, ClosingTheWindowAsksTheEngineToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    system_->HandleEvent(quit);
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_EQ(engine_->ExitCode(), 0);
}

TEST_F(WindowSystemEventsTest, F12FromTheKeyboardOrAScriptSavesAScreenshotIntoTheFolder) {
    auto& render = engine_->AddSystem<RenderSystem>(window_.get());
    if (!render.Drawing()) GTEST_SKIP() << "the GL renderer could not start";
    // Runs one frame with no key down, so the press that follows is a fresh one.
    engine_->RunFrame();
    Key(SDL_SCANCODE_F12, true);
    engine_->RunFrame();
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "screenshot-1.png"));
    Key(SDL_SCANCODE_F12, false);
    engine_->RunFrame();
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "screenshot-2.png")) << "one picture a press";
    // A script feeds its keys into the input as the window does; F12 must not care which.
    engine_->GetInput().FeedKey(Key::F12, true);
    engine_->RunFrame();
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "screenshot-2.png"));
    // Two pictures are saved by now, so the next name takes number 3.
    EXPECT_EQ(system_->NextScreenshotPath(), folder_.path() / "screenshot-3.png");
}

}  // namespace
}  // namespace stuntway
