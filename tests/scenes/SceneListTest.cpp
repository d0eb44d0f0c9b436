/*
 * Checks the registered scene order, the loading screen prefab and the start-up scene's behaviour
 * at launch. The first two tests inspect a bare Engine after registration, while the start-up
 * tests drive a GameRun on a temporary data folder. Reusing that folder for a second run is how a
 * later launch is imitated. Services are reached through their static instances, so the checks
 * need a live engine or run in scope.
 */
#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/LoadingScreen.h"
#include "core/SaveManager.h"
#include "core/UserConsent.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GameRun.h"
#include "scenes/SceneList.h"
#include "services/AudioManager.h"
#include "services/PluginsInitialization.h"
#include "services/SoundAssetsManager.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

TEST(SceneListTest, TheBuildListPutsTheMenuAtPositionOne) {
    Engine engine;
    RegisterGameScenes(engine);
    const char* expected[] = {"SplashScreen", "MainMenu", "ModeSelection", "LevelSelection",
                              "VehicleSelection", "Gameplay", "TrackEditor", "MyTracks"};
    // Stops on a wrong count, so the loop below never asks for a position that is not there.
    ASSERT_EQ(engine.Scenes().SceneCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(engine.Scenes().NameAt(i), expected[i]);
    // The lookup must find "Gameplay" despite the different capital P, because callers also use
    // the spelling "GamePlay".
    EXPECT_EQ(engine.Scenes().IndexOf("GamePlay"), 5);
}

TEST(SceneListTest, TheLoadingScreenPrefabHasItsPanelFirstAndHidden) {
    Engine engine;
    RegisterGamePrefabs(engine);
    LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_NE(screen, nullptr);
    // The panel has to be child 0, as other code reaches it by position rather than by name.
    ASSERT_NE(screen->Object().Child(0), nullptr);
    EXPECT_EQ(screen->Object().Child(0)->Name(), "Loading Panel");
    EXPECT_FALSE(screen->Object().Child(0)->ActiveSelf());
    ASSERT_TRUE(screen->loadingImage);
    EXPECT_TRUE(screen->loadingImage->Object().IsDescendantOf(*screen->Object().Child(0)));
}

TEST(StartupSceneTest, FirstLaunchAsksAndSetsUpTheLongLivedServices) {
    testing::TempDir dir;
    test::GameRun run(dir.path());
    EXPECT_EQ(run.Scene(), "SplashScreen");
    ASSERT_NE(SceneObject::Find("Consent Panel"), nullptr);
    EXPECT_EQ(SceneObject::Find("Loading Dialog"), nullptr);
    EXPECT_EQ(SceneObject::Find("Loading Visual"), nullptr);
    EXPECT_TRUE(PluginsInitialization::isPluginInitialized);
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->Object().IsPersistent());
    const auto& sounds = *GameAssets::Of(run.engine()).Sounds();
    // Pointers to the slots avoid copying the clips; each one must hold a sound.
    for (const ClipPtr* slot :
         {&sounds.buttonPress, &sounds.mainMenu, &sounds.presentMode, &sounds.retroMode, &sounds.futureMode,
          &sounds.levelComplete, &sounds.levelCompleteEffects, &sounds.levelFail, &sounds.brakeSound,
          &sounds.mirrorBreak, &sounds.coinsSfx}) {
        EXPECT_TRUE(*slot);
    }
    EXPECT_EQ(AudioManager::Instance->soundClips, GameAssets::Of(run.engine()).Sounds());
    ASSERT_NE(SaveManager::Instance(), nullptr);
    // Six seconds pass without an answer, and the scene must not move on by itself.
    run.engine().RunFor(6.0);
    EXPECT_EQ(run.Scene(), "SplashScreen") << "the question waits for an answer";
}

TEST(StartupSceneTest, AcceptingByTapReachesTheMenuAndIsRemembered) {
    testing::TempDir dir;
    {
        // The inner scope ends the first run before the second opens the same folder, so the
        // second launch has to start from what was stored there.
        test::GameRun first(dir.path());
        ASSERT_TRUE(first.Tap("Accept"));
        EXPECT_EQ(first.engine().Settings().GetInt("UserConsent"), 1);
        EXPECT_TRUE(first.Reach("MainMenu"));
    }
    test::GameRun second(dir.path());
    EXPECT_EQ(SceneObject::Find("Consent Panel"), nullptr);
    EXPECT_NE(SceneObject::Find("Loading Visual"), nullptr);
    EXPECT_TRUE(second.Reach("MainMenu"));
}

}  // namespace
}  // namespace stuntway::game
