/*
 * Sets up a gameplay scene for the mode chosen in the progress asset and carries its run-wide
 * actions: delayed events, damage, the level's time limit, the choice of car and the ways out.
 * OnCreate publishes the instance, and OnFirstFrame then applies the mode's look, music and
 * starting health from `database`. The delayed events are routines that wait and then raise an
 * event for whoever is subscribed. Textures are written into shared materials, so OnDeactivate
 * applies the default mode's look again.
 */
#include "core/GameManager.h"

#include "core/LoadingScreen.h"
#include "core/PlayerTrackRun.h"
#include "core/PlayerVehicleIdentity.h"
#include "core/SceneNames.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"

namespace stuntway::game {

namespace {

// While a run of a player's track is live, its return scene replaces the one the button would lead
// to.
std::string ExitScene(std::string_view otherwise) {
    const PlayerTrackRun* run = PlayerTrackRun::Live();
    return run ? run->Track().returnScene : std::string(otherwise);
}

// The shared materials show a mode's texture both as colour and as glow.
void SetMainAndEmission(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture) {
    // A material that is not assigned is skipped, so a scene may leave some out.
    if (!material) return;
    material->SetTexture(kMainTexture, texture);
    material->SetTexture(kEmissionMap, texture);
}
}  // namespace

void GameManager::OnCreate() {
    Instance = Self<GameManager>();
    // Looked up once. If it is null here, the modes and garage buttons do nothing.
    _loadingScreen = LoadingScreen::Instance();
}

void GameManager::OnFirstFrame() {
    if (!database) {
        Log().error("GameManager: no progress asset; the gameplay scene is not set up");
        return;
    }
    // The null check above also covers PlayModeMusic, which reads `database` without a test of its
    // own.
    SwitchGameEnvironment(database->currentGameMode);
    PlayModeMusic();
    currentHealth = database->playerMaxHealth;
    database->playerLife = 1;
}

void GameManager::OnDeactivate() {
    // Runs even when OnFirstFrame stopped for want of a progress asset, so the switch has to cope
    // with a null `database`.
    SwitchGameEnvironment(defaultGameMode);
}

void GameManager::PlayModeMusic() {
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio || !audio->soundClips) {
        Log().warn("GameManager: no audio manager; the mode plays without music");
        return;
    }
    const SoundAssetsManager& clips = *audio->soundClips;
    switch (database->currentGameMode) {
        case GameSetting::present:
            audio->PlayMusic(clips.presentMode, true);
            break;
        case GameSetting::PostApocalyptic:
            audio->PlayMusic(clips.retroMode, true);
            break;
        case GameSetting::future:
            audio->PlayMusic(clips.futureMode, true);
            break;
    }
}

// The routine holds `event` by reference and `name` as a view, so both must outlive the wait; the
// callers below pass string literals as names. Subscribers are checked after the delay, so one
// that joins during the wait is still served, and an event nobody listens to leaves no trace
// entry.
Routine GameManager::RaiseAfter(float delay, const Event<>& event, std::string_view name) {
    co_await Seconds(delay);
    if (!event.HasSubscribers()) co_return;
    TraceEvent(name);
    event.Raise();
}

Routine GameManager::LevelCompleteActionCall(float delay) {
    return RaiseAfter(delay, LevelCompleteEvent, "LevelCompleteEvent");
}
Routine GameManager::GameOverActionCall(float delay) {
    return RaiseAfter(delay, GameOverEvent, "GameOverEvent");
}
Routine GameManager::TimeOverActionCall(float delay) {
    return RaiseAfter(delay, TimeOverEvent, "TimeOverEvent");
}
Routine GameManager::PlayerLifeOverActionCall(float delay) {
    return RaiseAfter(delay, PlayerLifeOverEvent, "PlayerLifeOverEvent");
}
Routine GameManager::PlayerDropedActionCall(float delay) {
    return RaiseAfter(delay, PlayerHasDropped, "PlayerHasDropped");
}
Routine GameManager::GameStartActionCall(float delay) {
    return RaiseAfter(delay, GameStartEvent, "GameStartEvent");
}

Routine GameManager::DealPlayerDamage(float delay, float damage) {
    // The routine runs on the caller's component; the manager may be gone when the wait ends.
    Ref<GameManager> self = Self<GameManager>();
    co_await Seconds(delay);
    if (!self) co_return;
    // Health drops before the event is raised, so handlers see the new value, and it drops even
    // with no subscribers. It is not clamped: 10 less 25 gives -15.
    self->currentHealth -= damage;
    if (!DealDamage.HasSubscribers()) co_return;
    TraceEvent("DealDamage");
    DealDamage.Raise();
}

void GameManager::RunLevelTime() {
    TimeManager* timer = TimeManager::Instance.Get();
    if (!timer) {
        Log().error("GameManager: RunLevelTime without a level timer");
        return;
    }
    for (const auto& properties : allLevelProperties) {
        // The loop does not stop at a match, so with two entries for one mode the later one sets
        // the time.
        if (properties.gameMode != database->currentGameMode) continue;
        const int level = database->currentLevel;
        // Levels count from 0, so ten times cover levels 0 to 9. For level 10 the timer keeps the
        // target it had and still starts.
        if (level >= 0 && level < static_cast<int>(properties.levelTime.size())) {
            timer->SetMaxTargetTime(properties.levelTime[static_cast<std::size_t>(level)]);
        }
    }
    timer->StartTimer();
}

void GameManager::BonusLevelTime() {
    TimeManager* timer = TimeManager::Instance.Get();
    if (!timer) {
        Log().error("GameManager: BonusLevelTime without a level timer");
        return;
    }
    // A bonus level has one fixed limit, whatever the mode or level.
    timer->SetMaxTargetTime(100.0f);
    timer->StartTimer();
}

SceneObject* GameManager::GiveMeActivePlayer() {
    SceneObject* chosen = nullptr;
    for (const auto& car : allPlayerVehicles) {
        if (!car) continue;
        const auto* identity = car->GetComponent<PlayerVehicleIdentity>();
        // When several cars carry the chosen id, the last one wins; when none does, the result is
        // null.
        if (identity && identity->VehicleId() == database->currentVehicle) chosen = car.Get();
    }
    // Updated even if no car matched, so it mirrors the chosen id rather than a position in the
    // list.
    vehicleIndex = database->currentVehicle;
    return chosen;
}

// Every way out of a run of the player's own track leads back to where it was started.
void GameManager::ModesBtnFun() {
    if (_loadingScreen) _loadingScreen->LoadScene(ExitScene(scenes::kModeSelection));
}

void GameManager::GarageBtnFun() {
    if (_loadingScreen) _loadingScreen->LoadScene(ExitScene(scenes::kVehicleSelection));
}

void GameManager::HomeBtnFun() {
    // Goes straight to the scene loader, so this exit works without a loading screen.
    Engine::Current().Scenes().LoadScene(ExitScene(scenes::kSplashScreen));
}

void GameManager::SwitchGameEnvironment(GameSetting gameSetting) {
    auto& render = RenderSettings::Current();
    switch (gameSetting) {
        case GameSetting::future:
            SetMainAndEmission(trackMaterial, futureTrack);
            if (skyMaterial) {
                // This mode puts its texture into the one sky material, while the other modes swap
                // in a sky of their own.
                skyMaterial->texture = futureSky;
                render.sky = skyMaterial;
            }
            SetMainAndEmission(sidePropsMaterial, futurePropTexture);
            break;
        case GameSetting::PostApocalyptic:
            SetMainAndEmission(trackMaterial, postApocalypticTrack);
            // Without a sky for this mode, the one already showing stays.
            if (postApocalypticSky) render.sky = postApocalypticSky;
            SetMainAndEmission(sidePropsMaterial, postPropTexture);
            break;
        case GameSetting::present: {
            // Only this mode has a night look. Without a progress asset it falls back to day.
            const bool night = database && IsNightLevel(database->currentLevel);
            SetMainAndEmission(trackMaterial, presentTrack);
            if (const auto& sky = night ? presentNightSky : presentSky) render.sky = sky;
            // Boulders are retextured only here; the other modes leave that material as it was.
            SetMainAndEmission(boulderMaterial, night ? boulderNightTexture : boulderDayTexture);
            SetMainAndEmission(sidePropsMaterial, presentPropTexture);
            break;
        }
    }
}

}  // namespace stuntway::game
