/*
 * Assembles the race scene in one pass: HUD, game manager, level manager, the levels of the three
 * modes, player cars, ghost, landing marker, camera, controls and navigation. For each mode the
 * level files are loaded into a list with gaps, and that one list feeds the title, the reward and
 * time tables and the level objects, so a level's index means the same level in all of them. The
 * order of creation matters, because components made earlier hear events and get their first frame
 * earlier. The autopilot switch and driver seed are file-wide settings read while the cars are
 * built.
 */
#include "scenes/GameplayScene.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "core/ContentFolder.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/PlayerTrackRun.h"
#include "core/TimeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synthesiser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "scenes/GameplayArt.h"
#include "scenes/GameplayCars.h"
#include "scenes/GameplayEnvironment.h"
#include "scenes/GameplayHud.h"
#include "scenes/GameplayLensSync.h"
#include "scenes/GameplayRaceAids.h"
#include "scenes/GameplayRaceStart.h"
#include "scenes/GameplayTrackObjects.h"
#include "platform/nav/NavSurface.h"
#include "scenes/GameplayAiCars.h"
#include "track/AICarRandomizer.h"
#include "track/Autopilot.h"
#include "track/AiRouteCheck.h"
#include "track/CarCatalog.h"
#include "track/CarSoundEffects.h"
#include "track/CustomVehicleAI.h"
#include "track/LevelCatalog.h"
#include "track/LevelManager.h"
#include "track/MyReferences.h"
#include "track/RaceRecorder.h"
#include "track/RuntimeLevelBaking.h"
#include "track/TrackCheck.h"

namespace stuntway::game {
namespace {

// Both settings are read only during BuildGameplayScene, so a change made later touches no car
// already built.
bool gAutopilot = false;
std::optional<std::uint32_t> gDriver;

constexpr GameSetting kModes[] = {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future};
constexpr float kMissingLevelTime = 90.0f;

using ModeLevels = std::vector<std::optional<LoadedLevel>>;

// The result has exactly `count` entries, one per level index. A missing or bad file leaves an
// empty entry instead of shortening the list, so the levels after it keep their numbers.
ModeLevels LoadModeLevels(GameSetting mode, int count) {
    ModeLevels levels;
    int missing = 0;
    for (int index = 0; index < count; ++index) {
        const LevelId id{mode, index};
        std::error_code error;
        // The overload with an error code does not throw: a path that cannot be examined counts as
        // a missing file.
        if (!std::filesystem::is_regular_file(ContentFolder() / LevelFilePath(id), error)) {
            ++missing;
            levels.emplace_back();
            continue;
        }
        // A level whose file is bad is reported by the loader and left out.
        levels.push_back(LoadLevel(id, ContentFolder()));
    }
    if (missing > 0)
        Log().info("[level] {}: {} of {} levels have no file yet", ModeKey(mode), missing, count);
    return levels;
}

// The player's own track, in place of the first level of its era; nothing (and `[level]` lines)
// when it cannot be laid out.
std::optional<LoadedLevel> PlayerTrackLevel(const PlayerTrackRun& run) {
    TrackCheck check = CheckTrackText(run.Track().levelText, run.Track().name);
    for (const auto& error : check.errors) Log().error("[level] {}", error.Format());
    // A shared track pays nothing, whatever reward its file states.
    if (check.level) check.level->definition.reward = 0;
    return std::move(check.level);
}

// Both lists get one entry per level, gaps included, so they can be read by level index. A gap
// pays 0 and allows 90 seconds.
LevelPropertiesTemplate PropertiesOf(GameSetting mode, const ModeLevels& levels) {
    LevelPropertiesTemplate properties{std::string(ModeKey(mode)), mode, {}, {}};
    for (const auto& level : levels) {
        properties.levelsRewards.push_back(level ? level->definition.reward : 0);
        properties.levelTime.push_back(level ? level->definition.time : kMissingLevelTime);
    }
    return properties;
}

// Present mode: each level has its own AI cars at its AI start, one of which its chooser switches
// on. The other modes: the level marks its holder, start and destination for the shared cars.
void AddAiCars(GameSetting mode, const GameplayLevelObjects& objects, const GameplayArt& art,
               const std::shared_ptr<Material>& paint) {
    if (mode != GameSetting::present) {
        auto& refs = objects.root->AddComponent<MyReferences>();
        refs.AI = objects.aiHolder;
        refs.aiSpawnPoint = objects.aiStart;
        refs.destination = objects.aiDestination;
        return;
    }
    // The holder, start and destination are set together in BuildLevelObjects, so this one test
    // also covers the two pointers used in the loop below.
    if (!objects.aiHolder) return;
    auto& chooser = objects.root->AddComponent<AICarRandomizer>();
    for (SceneObject* car : BuildModeAiCars(ShippedCars(), mode, art, paint, *objects.aiHolder)) {
        car->SetPositionAndRotation(objects.aiStart->Position(), objects.aiStart->Rotation());
        car->GetComponent<CustomVehicleAI>()->destination = objects.aiDestination;
        chooser.aiCars.emplace_back(car);
    }
}

// Fills one chooser with the cars that all levels of the two later modes share. Present mode has
// no part here, since AddAiCars gives each of its levels cars of its own.
void AddSharedAiCars(AICarRandomizer& chooser, const GameplayArt& art, const std::shared_ptr<Material>& paint) {
    SceneObject& root = SceneObject::Create("AI Cars");
    for (SceneObject* car : BuildModeAiCars(ShippedCars(), GameSetting::PostApocalyptic, art, paint, root))
        chooser.retroAICars.emplace_back(car);
    for (SceneObject* car : BuildModeAiCars(ShippedCars(), GameSetting::future, art, paint, root))
        chooser.futureAICars.emplace_back(car);
}

// `shown` is the level index this load of the scene plays: the environment is dressed for it.
LevelTemplate BuildMode(GameSetting mode, const ModeLevels& levels, int shown, const GameplayArt& art,
                        bool withIntro, const std::shared_ptr<Material>& aiPaint) {
    // Needs at least one level, which the scene's level count ensures. With ten levels, 12 becomes
    // 9 and -1 becomes 0, so a saved index past the end still gets an environment.
    const int index = std::clamp(shown, 0, static_cast<int>(levels.size()) - 1);
    const auto& level = levels[static_cast<std::size_t>(index)];
    LevelTemplate entry{std::string(ModeKey(mode)), mode,
                        &BuildModeEnvironment(mode, level ? &*level : nullptr, index, art), {}, {}};
    SceneObject& root = SceneObject::Create(std::string("Levels ") + std::string(ModeKey(mode)));
    const GameplayTrackLook look = art.TrackIn(mode);
    // `index` and `level` in this loop hide the outer pair, which stands for the level the
    // environment was dressed for.
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const auto& level = levels[index];
        const GameplayLevelObjects objects = level ? BuildLevelObjects(*level, look, root, withIntro)
                                                   : BuildMissingLevel({mode, static_cast<int>(index)}, root);
        // The level's root is already inactive here, in both the built and the missing case, so
        // the cars join a level that is switched off.
        AddAiCars(mode, objects, art, aiPaint);
        // Root and start position are pushed together, also for a missing level, so the two lists
        // stay in step by level index.
        entry.levelObjects.push_back(objects.root);
        entry.LevelStartingPositon.push_back(objects.start);
    }
    return entry;
}

// "LEVEL 3  HARBOUR LOOP" over the start button.
void ShowLevelTitle(Text& title, const ModeLevels& levels, int index) {
    // The index counts from 0 and the title from 1. An index outside the list, a gap or a level
    // without a name shows the number alone.
    std::string text = fmt::format("LEVEL {}", index + 1);
    if (index >= 0 && index < static_cast<int>(levels.size())) {
        const auto& level = levels[static_cast<std::size_t>(index)];
        if (level && !level->definition.name.empty()) {
            std::string name = level->definition.name;
            // The cast to unsigned char is required: toupper is undefined for negative values,
            // which bytes of non-ASCII letters can be where char is signed.
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            text += "  " + name;
        }
    }
    title.text = text;
}

// Synthesised on the first call and kept for the rest of the program, so all cars and later scenes
// share one clip.
const ClipPtr& EngineLoopClip() {
    static const ClipPtr clip = Synthesiser().Build(Synthesiser::kEngineLoop);
    return clip;
}

void GiveEngineSound(const std::vector<SceneObject*>& cars) {
    // Headless runs have no sound to make; the clip is synthesised only when it can be heard.
    if (!Engine::Current().GetSystem<AudioSystem>()) return;
    for (SceneObject* car : cars) {
        if (auto* source = car->GetComponent<AudioSource>()) source->SetClip(EngineLoopClip());
        if (auto* effects = car->GetComponent<CarSoundEffects>())
            effects->sounds = GameAssets::Of(Engine::Current()).StuntSoundClips();
    }
}

// The chase component goes on the outer object and the lens on its child, and the manager is given
// a pointer to each. The caller passes the chase camera on to the driving controls.
ChaseCamera& BuildCamera(GameManager& manager) {
    SceneObject& rig = SceneObject::Create("Car Camera");
    SceneObject& inner = SceneObject::Create("Camera", &rig);
    inner.SetTag("MainCamera");
    auto& camera = inner.AddComponent<Camera>();
    camera.SetClipPlanes(0.3f, 2000.0f);
    auto& chase = rig.AddComponent<ChaseCamera>();
    inner.AddComponent<GameplayLensSync>();
    manager.carCamera = &chase;
    manager.myCamera = &camera;
    return chase;
}


}  // namespace

void SetGameplayAutopilot(bool enabled) {
    gAutopilot = enabled;
}
bool GameplayAutopilot() {
    return gAutopilot;
}

void SetGameplayDriver(std::optional<std::uint32_t> seed) {
    gDriver = seed;
}
std::optional<std::uint32_t> GameplayDriver() {
    return gDriver;
}

void BuildGameplayScene(Scene&) {
    const GameAssets& assets = GameAssets::Of(Engine::Current());
    const GameplayArt& art = SharedGameplayArt();
    const auto& database = assets.Progress();
    // The stored value serves as the highest level index, so 9 means ten levels. The floor of 1
    // keeps the lists from being empty, which BuildMode's clamp relies on.
    const int levelCount = std::max(1, database->maxLevelCount + 1);

    // The HUD comes first so that it hears a level's completion before the level manager
    // advances the level: the panel shows the completed level's number and reward.
    const GameplayHudParts hud = BuildGameplayHud();
    const bool withHud = hud.built;
    SceneObject& hub = SceneObject::Create("Game Manager");
    auto& manager = hub.AddComponent<GameManager>();
    manager.database = database;
    manager.soundAssets = assets.Sounds();
    manager.defaultGameMode = GameSetting::present;
    art.Wire(manager);
    hub.AddComponent<TimeManager>();
    hub.AddComponent<RaceRecorder>();

    auto& levelManager = hub.AddComponent<LevelManager>();
    levelManager.database = database;
    // One paint material goes to every set of AI cars built here, so changing its colour recolours
    // them all.
    levelManager.AICarColor = Material::Make(ShaderKind::Lit, glm::vec4(1.0f), "AI car paint");
    for (GameSetting mode : kModes) {
        ModeLevels levels = LoadModeLevels(mode, levelCount);
        // Done before the title, the properties and the level objects are made, so that all three
        // see the player's track. If the track cannot be laid out, the first entry becomes a gap
        // and a missing level is built in its place, not the shipped level.
        if (const PlayerTrackRun* run = PlayerTrackRun::Live(); run && run->Track().era == mode && !levels.empty())
            levels.front() = PlayerTrackLevel(*run);
        if (mode == database->currentGameMode && hud.levelTitle) ShowLevelTitle(*hud.levelTitle, levels, database->currentLevel);
        // Properties and mode data are appended in the same pass over kModes, so entry i of both
        // lists is the same mode.
        manager.allLevelProperties.push_back(PropertiesOf(mode, levels));
        levelManager.modeData.push_back(
            BuildMode(mode, levels, database->currentLevel, art, withHud, levelManager.AICarColor));
    }
    AddSharedAiCars(hub.AddComponent<AICarRandomizer>(), art, levelManager.AICarColor);

    SceneObject& carsRoot = SceneObject::Create("Player Cars");
    const auto cars = BuildPlayerCars(ShippedCars(), art, carsRoot, gAutopilot);
    for (SceneObject* car : cars) manager.allPlayerVehicles.push_back(car);
    if (gDriver) {
        for (SceneObject* car : cars) {
            // The seed sets both the style and the driver, and each car gets a driver of its own
            // made from it, so the same seed gives the same kind of driver whichever car is used.
            // Cars without an Autopilot are passed over.
            if (auto* pilot = car->GetComponent<Autopilot>()) pilot->DriveLike(HumanDriver(HumanDriverStyle(*gDriver), *gDriver));
        }
    }
    GiveEngineSound(cars);
    // The ghost's shape is fixed here from the vehicle selected at build time; choosing another
    // car later does not reshape it.
    BuildGhostCar(ShippedCars(), database->currentVehicle);
    BuildLandingMarker();

    ChaseCamera& chase = BuildCamera(manager);
    SceneObject& controlsObject = SceneObject::Create("Driving Controls");
    auto& controls = controlsObject.AddComponent<DrivingControls>();
    controls.SetScheme(database->currentController);
    controls.camera = &chase;

    // Made after the level manager, so that its first frame builds the surface of the level the
    // level manager has just made live.
    SceneObject& navigation = SceneObject::Create("Navigation");
    auto& surface = navigation.AddComponent<NavSurface>();
    surface.settings = AiSurfaceSettings();
    navigation.AddComponent<RuntimeLevelBaking>().GameNavMeshSurfaces = &surface;

    // The fog, sky and ambient light come with the level's environment (LevelAtmosphere).
    RenderSettings::Current().shadows.enabled = true;
    SceneObject::Create("Race Start").AddComponent<GameplayRaceStart>();
}

}  // namespace stuntway::game
