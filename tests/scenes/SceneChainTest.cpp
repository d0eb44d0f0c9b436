// The scaffold screens walked from the start-up scene into a level and home again. Replace the
// steps here as the screens' own controllers take over their buttons.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "scenes/GameRun.h"
#include "services/AudioManager.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

using test::GameRun;

TEST(SceneChainTest, TheScreensCanBeWalkedIntoALevelAndHome) {
    testing::TempDir dir;
    GameRun run(dir.path());
    ASSERT_TRUE(run.Tap("Decline"));
    ASSERT_TRUE(run.Reach("MainMenu"));
    const std::pair<const char*, const char*> steps[] = {
        {"Play", "ModeSelection"},
        {"Levels", "LevelSelection"},
        {"Garage", "VehicleSelection"},
        {"Start", "Gameplay"},
    };
    for (const auto& [button, scene] : steps) {
        run.engine().RunFrames(2);
        ASSERT_TRUE(run.Tap(button)) << button;
        ASSERT_TRUE(run.Reach(scene)) << button << " should lead to " << scene;
    }
    // The gameplay scene's home button belongs to its interface; the way home is the manager's.
    run.engine().RunFrames(2);
    ASSERT_TRUE(GameManager::Instance);
    GameManager::Instance->HomeBtnFun();
    ASSERT_TRUE(run.Reach("SplashScreen"));
    run.engine().RunFrames(2);
    EXPECT_EQ(AudioManager::Instance.Get(), FindObjectOfType<AudioManager>())
        << "one audio manager after the return";
    std::size_t managers = 0;
    for (auto* root : run.engine().Scenes().PersistentScene().Roots())
        managers += root->GetComponent<AudioManager>() != nullptr;
    run.engine().RunFrames(1);
    EXPECT_EQ(managers, 1u);
}

}  // namespace
}  // namespace stuntway::game
