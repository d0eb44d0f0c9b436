/*
 * Registers each scene and prefab under its name, to be built when asked for. The start-up scene
 * comes from a builder object and the others from plain functions, so there are two wrappers that
 * do the same job: build the scene, then add press effects to its buttons.
 */
#include "scenes/SceneList.h"

#include "core/GameAssets.h"
#include "core/LoadingScreen.h"
#include "core/SaveFailureNotice.h"
#include "core/SaveManager.h"
#include "core/SceneNames.h"
#include "scenes/GamePrefabs.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ModeSelectionScene.h"
#include "scenes/MyTracksScene.h"
#include "scenes/PressEffects.h"
#include "scenes/SplashSceneBuilder.h"
#include "scenes/TrackEditorScene.h"
#include "scenes/VehicleSelectionScene.h"

namespace stuntway::game {

namespace {

// Gives the buttons of a built scene their press feedback, whatever builder made them.
class WithPressEffects final : public SceneBuilder {
public:
    // Takes ownership of the real builder and stands in for it: Prepare is passed straight on, and
    // only Build adds something.
    explicit WithPressEffects(std::unique_ptr<SceneBuilder> inner) : inner_(std::move(inner)) {}
    void Prepare(LoadProgress& progress) override { inner_->Prepare(progress); }
    void Build(Scene& scene) override {
        inner_->Build(scene);
        // Must follow the inner Build, since it works on the buttons that the scene has by then.
        ui::AddPressEffects(scene);
    }

private:
    std::unique_ptr<SceneBuilder> inner_;
};

// The same for scenes built by a plain function, which have no Prepare step to pass on.
std::function<void(Scene&)> WithPressEffectsOn(void (*build)(Scene&)) {
    return [build](Scene& scene) {
        build(scene);
        ui::AddPressEffects(scene);
    };
}

}  // namespace

void RegisterGameScenes(Engine& engine) {
    SceneManager& list = engine.Scenes();
    const auto sounds = GameAssets::Of(engine).Sounds();
    // The sounds are made once per run, by the first start-up scene.
    list.Register(std::string(scenes::kSplashScreen), [sounds]() -> std::unique_ptr<SceneBuilder> {
        // The test runs each time the scene's builder is made, not at registration. On the first
        // start-up `buttonPress` is still null and the sounds are synthesised; once it is filled,
        // a later visit skips that work.
        return std::make_unique<WithPressEffects>(std::make_unique<SplashSceneBuilder>(sounds->buttonPress == nullptr));
    });
    list.Register(std::string(scenes::kMainMenu), WithPressEffectsOn(BuildMainMenuScene));
    list.Register(std::string(scenes::kModeSelection), WithPressEffectsOn(BuildModeSelectionScene));
    list.Register(std::string(scenes::kLevelSelection), WithPressEffectsOn(BuildLevelSelectionScene));
    list.Register(std::string(scenes::kVehicleSelection), WithPressEffectsOn(BuildVehicleSelectionScene));
    list.Register(std::string(scenes::kGameplay), WithPressEffectsOn(BuildGameplayScene));
    list.Register(std::string(scenes::kTrackEditor), WithPressEffectsOn(BuildTrackEditorScene));
    list.Register(std::string(scenes::kMyTracks), WithPressEffectsOn(BuildMyTracksScene));
}

void RegisterGamePrefabs(Engine& engine) {
    auto progress = GameAssets::Of(engine).Progress();
    // The database handle is captured now and given to each SaveManager made from the prefab.
    engine.Prefabs().Register(std::string(SaveManager::kPrefabName), [progress](SceneObject& root) {
        root.AddComponent<SaveManager>().database = progress;
    });
    engine.Prefabs().Register(std::string(LoadingScreen::kPrefabName), BuildLoadingScreen);
    engine.Prefabs().Register(std::string(SaveFailureNotice::kPrefabName), BuildSaveFailureNotice);
}

}  // namespace stuntway::game
