// The scene graph walked from the start-up scene into a level and home again, whatever each
// screen looks like: every scene builds, becomes active behind the loading screen, and uncovers.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "scenes/GameRun.h"
#include "services/AudioManager.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

using test::GameRun;

TEST(SceneChainTest, EveryScreenOnTheWayIntoALevelLoadsBehindTheLoadingScreenAndLeadsHome) {
    testing::TempDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.Tap("Decline"));
    ASSERT_TRUE(run.Reach("MainMenu"));
    // The garage's start button names the gameplay scene "GamePlay".
    const std::pair<const char*, const char*> steps[] = {
        {"ModeSelection", "ModeSelection"},
        {"LevelSelection", "LevelSelection"},
        {"VehicleSelection", "VehicleSelection"},
        {"GamePlay", "Gameplay"},
    };
    for (const auto& [name, scene] : steps) {
        run.engine().RunFrames(2);
        LoadingScreen* screen = LoadingScreen::Instance();
        ASSERT_NE(screen, nullptr);
        screen->LoadScene(name);
        ASSERT_TRUE(run.Reach(scene)) << scene;
        run.engine().RunFrames(1);
        EXPECT_FALSE(screen->Object().Child(0)->ActiveSelf()) << "uncovered in " << scene;
    }
    run.engine().RunFrames(2);
    ASSERT_TRUE(GameManager::Instance);
    GameManager::Instance->HomeBtnFun();
    ASSERT_TRUE(run.Reach("SplashScreen"));
    run.engine().RunFrames(2);
    std::size_t managers = 0;
    for (auto* root : run.engine().Scenes().PersistentScene().Roots()) {
        managers += root->GetComponent<AudioManager>() != nullptr;
    }
    EXPECT_EQ(managers, 1u) << "the start-up scene's second audio manager gives way to the first";
    EXPECT_EQ(LoadingScreen::Instance(), FindObjectOfType<LoadingScreen>());
}

}  // namespace
}  // namespace stuntway::game
