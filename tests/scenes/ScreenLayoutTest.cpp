// Every screen of the game at every screen shape a player may have: a phone at 16:9 and at
// 19.5:9, a 4:3 tablet, a short window and a small one, with the adverts on as a player online
// sees them. On each, no text or button reaches past the screen, none overlaps another it does
// not belong to nor lies under an advert banner, and every text reads at 4.5:1 or better.
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include "core/LoadingScreen.h"
#include "hud/LevelComplete.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutAudit.h"
#include "scenes/GameRun.h"
#include "services/AdsManager.h"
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
    ScreenLayoutTest() : run(dir.path(), GetParam().width, GetParam().height, true) {
        // The level's HUD and car need animation and physics.
        run.engine().AddSystem<AnimSystem>();
        run.engine().AddSystem<PhysicsSystem>();
    }

    // Records the faults of the screen as it is now, under `screen`'s name. A full-screen advert
    // shown on the way is closed first: the screen under it is the one judged.
    void Audit(const std::string& screen) {
        // A second, for the banners that come half a second after their screen.
        run.engine().RunFrames(60);
        if (run.adverts()->IsAdvertShown()) {
            run.adverts()->CloseShownAdvert();
            run.engine().RunFrames(2);
        }
        run.ui().UpdateLayout();
        const glm::vec2 size(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        if (AdsManager* ads = AdsManager::instance.Get(); ads && !ads->CoveredAreas(size).empty())
            withBanners.insert(screen);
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
    /// The screens audited with a banner on them.
    std::set<std::string> withBanners;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsWithoutOverlapsAndReadsClearly) {
    Audit("consent");
    Tap("Accept");
    ASSERT_TRUE(run.Reach("MainMenu"));
    Audit("main menu");
    // The first day's reward is due: the chest, then the calendar.
    Tap("Daily Reward");
    Audit("reward chest");
    Tap("Tap Button");
    run.engine().RunFrames(240);
    Audit("reward calendar");
    // The claim not due yet, on the button's quiet face.
    SceneObject& claim = *SceneObject::Find("Calendar Box")->FindDescendant("Claim");
    claim.SetActive(true);
    claim.GetComponent<Button>()->SetInteractable(false);
    Audit("reward calendar, claim not due");
    Tap("Back");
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
    hud->OpenPausePanel();
    Audit("pause");
    Tap("Resume");
    Audit("resume countdown");
    Audit("tap to resume");
    ASSERT_TRUE(hud->TapToResumeWaiting());
    Tap("ResumeDelayPanel");
    const std::pair<void (UiManager::*)(), const char*> failures[] = {
        {&UiManager::LifeOverLevelFail, "life over"},
        {&UiManager::TimeOverLevelFail, "time over"},
        {&UiManager::HealthOverLevelFail, "health over"},
        {&UiManager::OpenLevelFailedDialogue, "level failed"},
    };
    for (const auto& [fail, name] : failures) {
        (hud->*fail)();
        Audit(name);
    }
    const char* others[] = {"spare", "new mode"};
    for (int i = 2; i < 4; ++i) {
        hud->OpenSpecificDialogue(i);
        Audit(others[i - 2]);
    }
    hud->LevelComplete();
    auto* complete = hud->dialoguePanels[0]->GetComponent<LevelComplete>();
    ASSERT_NE(complete, nullptr);
    complete->OpenDoubleReward();
    Audit("level complete, double-reward offer");
    complete->doubleReward->SetActive(false);
    complete->EnableButtons();
    Audit("level complete");
    for (const char* screen : {"main menu", "race start", "pause", "level failed", "level complete"})
        EXPECT_TRUE(withBanners.contains(screen)) << screen << " was audited without its banner";
    EXPECT_FALSE(withBanners.contains("consent")) << "the consent question shows no advert";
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
