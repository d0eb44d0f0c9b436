#pragma once
// The hub of the gameplay scene: applies the mode's look to the shared materials, starts the
// mode's music, resets health and lives, starts the level countdown, tells which player car is
// the chosen one, and owns the seven static events through which a running level talks.
#include <memory>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "core/GameSetting.h"
#include "core/LevelPropertiesTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class Camera;
class Material;
struct SkyMaterial;
class Text;
class Texture;
}  // namespace stuntway

namespace stuntway::game {

class LoadingScreen;
struct SoundAssetsManager;

class GameManager : public Component {
public:
    // == GAME GENERAL DATA ==
    /// The chase camera of the vehicle layer; the level manager points it at the player's car.
    Ref<Component> carCamera;
    std::shared_ptr<DataManager> database;
    Ref<Camera> myCamera;
    /// Not used by any component.
    Ref<Component> postProcessorComponent;
    std::shared_ptr<SoundAssetsManager> soundAssets;
    Ref<SceneObject> MobileDrag;
    // == LEVEL DATA ==
    GameSetting defaultGameMode = GameSetting::present;
    std::vector<Ref<SceneObject>> allPlayerVehicles;
    std::vector<LevelPropertiesTemplate> allLevelProperties;
    // BOULDER MATERIAL & TEXTURE
    std::shared_ptr<Material> boulderMaterial;
    std::shared_ptr<Texture> boulderDayTexture;
    std::shared_ptr<Texture> boulderNightTexture;
    // PROPS MATERIAL & TEXTURE
    std::shared_ptr<Material> sidePropsMaterial;
    std::shared_ptr<Texture> futurePropTexture;
    std::shared_ptr<Texture> presentPropTexture;
    std::shared_ptr<Texture> postPropTexture;
    // TRACK MATERIAL & TEXTURE
    std::shared_ptr<Material> trackMaterial;
    std::shared_ptr<Texture> futureTrack;
    std::shared_ptr<Texture> presentTrack;
    std::shared_ptr<Texture> postApocalypticTrack;
    // SKY MATERIAL & TEXTURE
    /// The future mode's sky; its texture is replaced by futureSky.
    std::shared_ptr<SkyMaterial> skyMaterial;
    std::shared_ptr<Texture> futureSky;
    std::shared_ptr<SkyMaterial> presentSky;
    std::shared_ptr<SkyMaterial> presentNightSky;
    std::shared_ptr<SkyMaterial> postApocalypticSky;
    /// Not used by any component.
    Ref<Text> speedText;
    /// The car number last looked up by GiveMeActivePlayer.
    int vehicleIndex = 0;

    /// The game manager of the running gameplay scene.
    static inline Ref<GameManager> Instance;

    /// Where the player's car is put when placed or put back on the track.
    Ref<SceneObject> spawnPosition;
    /// The car's running health in this level.
    float currentHealth = 0.0f;

    static inline Event<> LevelCompleteEvent;
    static inline Event<> GameOverEvent;
    static inline Event<> TimeOverEvent;
    static inline Event<> PlayerLifeOverEvent;
    static inline Event<> PlayerHasDropped;
    static inline Event<> DealDamage;
    static inline Event<> GameStartEvent;

    int PlayerLife() const { return database->playerLife; }
    void SetPlayerLife(int lives) { database->playerLife = lives; }
    float PlayerMaxHealth() const { return database->playerMaxHealth; }
    void SetPlayerMaxHealth(float health) { database->playerMaxHealth = health; }

    // Each waits `delay` seconds of scaled time, then raises its event if anyone listens. The
    // caller starts it on its own component, so it ends unraised when that one is deactivated.
    static Routine LevelCompleteActionCall(float delay);
    static Routine GameOverActionCall(float delay);
    static Routine TimeOverActionCall(float delay);
    static Routine PlayerLifeOverActionCall(float delay);
    static Routine PlayerDropedActionCall(float delay);
    static Routine GameStartActionCall(float delay);
    /// Waits `delay`, takes `damage` off this manager's health, then raises DealDamage.
    Routine DealPlayerDamage(float delay, float damage);

    /// Starts the countdown with the current level's time.
    void RunLevelTime();
    /// Restarts the countdown with 100 seconds.
    void BonusLevelTime();
    void BonusHealth() { currentHealth = PlayerMaxHealth(); }
    /// The car of allPlayerVehicles whose car number is database->currentVehicle (the last such
    /// one), or nullptr.
    SceneObject* GiveMeActivePlayer();

    void ModesBtnFun();
    void GarageBtnFun();
    void HomeBtnFun();

    /// Applies the look of `gameSetting` to the shared track, prop, boulder and sky materials.
    void SwitchGameEnvironment(GameSetting gameSetting);
    /// Present-mode levels with an even index other than 0 are played at night.
    static bool IsNightLevel(int levelIndex) { return levelIndex != 0 && levelIndex % 2 == 0; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;

private:
    static Routine RaiseAfter(float delay, const Event<>& event, std::string_view name);
    void PlayModeMusic();

    Ref<LoadingScreen> _loadingScreen;
};

}  // namespace stuntway::game
