#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/SaveManager.h"
#include "core/UserConsent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneList.h"
#include "services/AudioManager.h"
#include "services/PluginsInitialization.h"
#include "services/SoundAssetsManager.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

// One run of the game on a data folder, headless, from the start-up scene.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir) : engine_({.dataDir = dataDir}) {
        PluginsInitialization::isPluginInitialized = false;
        engine_.AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        ui_ = &engine_.AddSystem<UiSystem>();
        RegisterGamePrefabs(engine_);
        RegisterGameScenes(engine_);
        engine_.Scenes().LoadScene(0);
        engine_.RunFrames(2);
    }

    Engine& engine() { return engine_; }
    std::string Scene() { return engine_.Scenes().ActiveScene().Name(); }
    bool Reach(const std::string& scene) {
        // Loads finish on a worker in real time while frames are virtual.
        return engine_.RunUntil([&] { return Scene() == scene; }, 1'000'000);
    }
    /// Taps the active object of that name, as a player would; false when there is none to tap.
    bool Tap(std::string_view name) {
        SceneObject* object = SceneObject::Find(name);
        if (!object || !ui_->TapObject(*object)) return false;
        engine_.RunFrames(1);
        return true;
    }

private:
    Engine engine_;
    UiSystem* ui_;
};

TEST(SceneListTest, TheBuildListPutsTheMenuAtPositionOne) {
    Engine engine;
    RegisterGameScenes(engine);
    const char* expected[] = {"SplashScreen",   "MainMenu",         "ModeSelection",
                              "LevelSelection", "VehicleSelection", "Gameplay"};
    ASSERT_EQ(engine.Scenes().SceneCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(engine.Scenes().NameAt(i), expected[i]);
    EXPECT_EQ(engine.Scenes().IndexOf("GamePlay"), 5);
}

TEST(SceneListTest, TheLoadingScreenPrefabHasItsPanelFirstAndHidden) {
    Engine engine;
    RegisterGamePrefabs(engine);
    LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Object().Child(0), nullptr);
    EXPECT_EQ(screen->Object().Child(0)->Name(), "Loading Panel");
    EXPECT_FALSE(screen->Object().Child(0)->ActiveSelf());
    ASSERT_TRUE(screen->loadingImage);
    EXPECT_TRUE(screen->loadingImage->Object().IsDescendantOf(*screen->Object().Child(0)));
}

TEST(StartupSceneTest, FirstLaunchAsksAndSetsUpTheLongLivedServices) {
    testing::TempDir dir;
    GameRun run(dir.path());
    EXPECT_EQ(run.Scene(), "SplashScreen");
    ASSERT_NE(SceneObject::Find("Consent Panel"), nullptr);
    EXPECT_EQ(SceneObject::Find("Loading Dialog"), nullptr);
    EXPECT_EQ(SceneObject::Find("Loading Visual"), nullptr);
    EXPECT_TRUE(PluginsInitialization::isPluginInitialized);
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->Object().IsPersistent());
    const auto& sounds = *GameAssets::Of(run.engine()).Sounds();
    for (const ClipPtr* slot :
         {&sounds.buttonPress, &sounds.mainMenu, &sounds.presentMode, &sounds.retroMode, &sounds.futureMode,
          &sounds.levelComplete, &sounds.levelCompleteEffects, &sounds.levelFail, &sounds.brakeSound,
          &sounds.mirrorBreak, &sounds.coinsSfx}) {
        EXPECT_TRUE(*slot);
    }
    EXPECT_EQ(AudioManager::Instance->soundClips, GameAssets::Of(run.engine()).Sounds());
    ASSERT_NE(SaveManager::Instance(), nullptr);
    run.engine().RunFor(6.0);
    EXPECT_EQ(run.Scene(), "SplashScreen") << "the question waits for an answer";
}

TEST(StartupSceneTest, AcceptingByTapReachesTheMenuAndIsRemembered) {
    testing::TempDir dir;
    {
        GameRun first(dir.path());
        ASSERT_TRUE(first.Tap("Accept"));
        EXPECT_EQ(first.engine().Settings().GetInt("UserConsent"), 1);
        EXPECT_TRUE(first.Reach("MainMenu"));
    }
    GameRun second(dir.path());
    EXPECT_EQ(SceneObject::Find("Consent Panel"), nullptr);
    EXPECT_NE(SceneObject::Find("Loading Visual"), nullptr);
    EXPECT_TRUE(second.Reach("MainMenu"));
}

TEST(StartupSceneTest, TheChainOfScenesCanBeWalkedAndLeadsHome) {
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
