// Every screen of the game at every screen shape a player may have: a phone at 16:9 and at
// 19.5:9, a 4:3 tablet, a short window and a small one. On each, no text or button reaches past the screen,
// none overlaps another it does not belong to, and every text reads at 4.5:1 or better.
#include <functional>

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include "core/LoadingScreen.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutAudit.h"
#include "scenes/GameRun.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

using test::GameRun;

struct Shape {
    const char* name;
    int width;
    int height;
    friend void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }
};

class ScreenLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    ScreenLayoutTest() : run(dir.path(), GetParam().width, GetParam().height) {
        // The level's HUD and car need animation and physics.
        run.engine().AddSystem<AnimSystem>();
        run.engine().AddSystem<PhysicsSystem>();
    }

    // Records the faults of the screen as it is now, under `screen`'s name.
    void Audit(const std::string& screen) {
        run.engine().RunFrames(2);
        run.ui().UpdateLayout();
        const glm::vec2 size(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        for (const LayoutFault& fault : AuditLayout(run.ui().Layout(), size)) {
            faults += fmt::format("  {}: {}\n", screen, fault.message);
        }
    }
    void Open(const char* scene, const char* reached) {
        run.engine().RunFrames(2);
        LoadingScreen::Instance()->LoadScene(scene);
        ASSERT_TRUE(run.Reach(reached)) << reached;
        run.engine().RunFrames(30);
    }
    void Tap(const char* name) { ASSERT_TRUE(run.Tap(name)) << name; }

    testing::TempDir dir;
    GameRun run;
    std::string faults;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsWithoutOverlapsAndReadsClearly) {
    Audit("consent");
    Tap("Accept");
    ASSERT_TRUE(run.Reach("MainMenu"));
    Audit("main menu");
    Tap("Settings");
    Audit("settings");
    Tap("Close");
    Tap("Quit");
    Audit("quit question");
    Tap("Quit No");
    Open("ModeSelection", "ModeSelection");
    Audit("mode selection");
    Open("LevelSelection", "LevelSelection");
    Audit("level selection");
    Open("VehicleSelection", "VehicleSelection");
    Audit("garage message");
    Tap("New Vehicle OK");
    Audit("garage");
    Open("GamePlay", "Gameplay");
    ASSERT_TRUE(run.engine().RunUntil([] { return SceneObject::Find("StartButton") != nullptr; }, 2000));
    Audit("race start");
    Tap("StartButton");
    ASSERT_TRUE(run.engine().RunUntil([] { return SceneObject::Find("PlayerControlls") != nullptr; }, 2000));
    Audit("driving");
    UiManager* hud = UiManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    const char* panels[] = {"level complete", "level failed", "spare", "new mode", "pause",
                            "life over",      "time over",    "health over"};
    for (int i = 0; i < 8; ++i) {
        hud->OpenSpecificDialogue(i);
        Audit(panels[i]);
    }
    EXPECT_TRUE(faults.empty()) << GetParam().name << " " << GetParam().width << "x" << GetParam().height
                                << ":\n"
                                << faults;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         ::testing::Values(Shape{"Wide", 1920, 1080}, Shape{"Tall", 2340, 1080},
                                           Shape{"Tablet", 1024, 768}, Shape{"ShortWindow", 1280, 592},
                                           Shape{"SmallWindow", 800, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway::game
