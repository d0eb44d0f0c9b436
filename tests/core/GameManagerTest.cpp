/*
 * Drives a GameManager inside a small engine scene and checks what it does to materials, sky,
 * health, countdown, events, music and scene changes. The base fixture fills its asset slots with
 * distinct objects, so a test can tell by pointer which one was applied. Tests put a mode, level
 * or vehicle number into the shared database_, then call the manager directly or run frames and
 * read the result. The manager's first frame applies the mode and resets health and lives, so
 * tests that depend on this run one frame first. The events are static members of GameManager, and
 * its delayed routines run on whichever component starts them.
 */
#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/LoadingScreen.h"
#include "core/PlayerVehicleIdentity.h"
#include "core/TestPrefabs.h"
#include "core/TimeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/GameTrace.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

// Each call makes a new 1x1 texture. The tests compare pointers, so only its identity matters, not
// its pixels.
std::shared_ptr<Texture> Tex(const char* name) {
    return std::make_shared<Texture>(Bitmap(1, 1), TextureSettings{}, name);
}

// Routines need a component to run on and end with it; this one lends itself for that and does
// nothing else.
class Probe : public Component {};

class CarNumber : public Component, public PlayerVehicleIdentity {
public:
    explicit CarNumber(int id) : id_(id) {}
    int VehicleId() const override { return id_; }

private:
    int id_;
};

class GameManagerTest : public testing::EngineFixture {
protected:
    GameManagerTest() {
        test::RegisterCorePrefabs(engine(), GameAssets::Of(engine()).Progress());
        database_->maxLevelCount = 9;
        database_->playerMaxHealth = 500.0f;
        // Zero differs from the 1 life expected after the first frame, so the reset is visible.
        database_->playerLife = 0;
        // The render settings are reached through a static call and outlive a test, so a sky left
        // by an earlier one is cleared here.
        RenderSettings::Current().Reset();
        manager_ = &Make("Game Manager").AddComponent<GameManager>();
        GameManager& g = *manager_;
        g.database = database_;
        g.boulderMaterial = Material::Make(ShaderKind::Lit);
        g.boulderDayTexture = Tex("boulder day");
        g.boulderNightTexture = Tex("boulder night");
        g.sidePropsMaterial = Material::Make(ShaderKind::Lit);
        g.futurePropTexture = Tex("future props");
        g.presentPropTexture = Tex("present props");
        g.postPropTexture = Tex("post props");
        g.trackMaterial = Material::Make(ShaderKind::Emissive);
        g.futureTrack = Tex("future track");
        g.presentTrack = Tex("present track");
        g.postApocalypticTrack = Tex("post track");
        // This sky is one material whose texture the future mode fills in; the other skies are
        // complete materials that are swapped in whole.
        g.skyMaterial = std::make_shared<SkyMaterial>();
        g.futureSky = Tex("future sky");
        g.presentSky = std::make_shared<SkyMaterial>();
        g.presentNightSky = std::make_shared<SkyMaterial>();
        g.postApocalypticSky = std::make_shared<SkyMaterial>();
        timer_ = &Make("Timer").AddComponent<TimeManager>();
    }

    static const std::shared_ptr<Texture>& Main(const std::shared_ptr<Material>& m) {
        return m->MainTexture();
    }
    static const std::shared_ptr<Texture>& Glow(const std::shared_ptr<Material>& m) {
        return m->EmissionMap();
    }
    static const std::shared_ptr<SkyMaterial>& Sky() { return RenderSettings::Current().sky; }

    std::shared_ptr<DataManager> database_ = std::make_shared<DataManager>();
    GameManager* manager_;
    TimeManager* timer_;
};

struct DayNightCase {
    int level;
    bool night;
};

TEST_F(GameManagerTest, PresentModeIsNightOnEvenLevelsOtherThanTheFirst) {
    // Level 0 is even but stays day, so night needs an even level above 0: 2 and 4 are night, 1, 3
    // and 9 are day.
    const DayNightCase cases[] = {{0, false}, {1, false}, {3, false}, {2, true}, {4, true}, {9, false}};
    GameManager& g = *manager_;
    for (const auto& c : cases) {
        database_->currentLevel = c.level;
        g.SwitchGameEnvironment(GameSetting::present);
        EXPECT_EQ(Sky(), c.night ? g.presentNightSky : g.presentSky) << c.level;
        const auto& boulder = c.night ? g.boulderNightTexture : g.boulderDayTexture;
        EXPECT_EQ(Main(g.boulderMaterial), boulder) << c.level;
        EXPECT_EQ(Glow(g.boulderMaterial), boulder) << c.level;
        EXPECT_EQ(Main(g.trackMaterial), g.presentTrack) << c.level;
        EXPECT_EQ(Glow(g.sidePropsMaterial), g.presentPropTexture) << c.level;
    }
}

TEST_F(GameManagerTest, FutureLeavesTheBouldersAndPostLeavesTheFutureSky) {
    GameManager& g = *manager_;
    database_->currentLevel = 0;
    // Present mode runs first to give the boulders a known texture; finding the day texture again
    // later shows that the other modes left it alone.
    g.SwitchGameEnvironment(GameSetting::present);
    g.SwitchGameEnvironment(GameSetting::future);
    EXPECT_EQ(Main(g.boulderMaterial), g.boulderDayTexture);
    EXPECT_EQ(Sky(), g.skyMaterial);
    EXPECT_EQ(g.skyMaterial->texture, g.futureSky);
    EXPECT_EQ(Glow(g.trackMaterial), g.futureTrack);
    EXPECT_EQ(Main(g.sidePropsMaterial), g.futurePropTexture);

    // The texture is cleared so that any write to it by the next switch would show.
    g.skyMaterial->texture = nullptr;
    g.SwitchGameEnvironment(GameSetting::PostApocalyptic);
    EXPECT_EQ(g.skyMaterial->texture, nullptr);
    EXPECT_EQ(Sky(), g.postApocalypticSky);
    EXPECT_EQ(Main(g.boulderMaterial), g.boulderDayTexture);
    EXPECT_EQ(Main(g.trackMaterial), g.postApocalypticTrack);
    EXPECT_EQ(Glow(g.sidePropsMaterial), g.postPropTexture);

    const auto skyBefore = Sky();
    // A value that matches no mode must change nothing: sky and track stay as the previous switch
    // left them.
    g.SwitchGameEnvironment(static_cast<GameSetting>(5));
    EXPECT_EQ(Sky(), skyBefore);
    EXPECT_EQ(Main(g.trackMaterial), g.postApocalypticTrack);
}

TEST_F(GameManagerTest, FirstFrameAppliesTheModeAndResetsHealthAndLives) {
    database_->currentGameMode = GameSetting::future;
    RunFrames(1);
    EXPECT_EQ(Sky(), manager_->skyMaterial);
    EXPECT_FLOAT_EQ(manager_->currentHealth, 500.0f);
    EXPECT_EQ(manager_->PlayerLife(), 1);
    EXPECT_EQ(GameManager::Instance.Get(), manager_);
}

TEST_F(GameManagerTest, LeavingTheSceneGivesTheDefaultLookBack) {
    database_->currentGameMode = GameSetting::PostApocalyptic;
    database_->currentLevel = 2;
    manager_->defaultGameMode = GameSetting::present;
    RunFrames(1);
    EXPECT_EQ(Main(manager_->trackMaterial), manager_->postApocalypticTrack);
    // Switching the object off applies defaultGameMode. The database still says level 2, which is
    // even, so present mode comes back with its night sky.
    manager_->Object().SetActive(false);
    EXPECT_EQ(Main(manager_->trackMaterial), manager_->presentTrack);
    EXPECT_EQ(Sky(), manager_->presentNightSky) << "the night rule reads currentLevel then";
}

TEST_F(GameManagerTest, ThirtyThreeHitsLeaveFiveAndTheThirtyFourthEndsTheLevel) {
    RunFrames(1);
    auto& car = Make("Player Car").AddComponent<Probe>();
    std::vector<float> heard;
    auto listening = GameManager::DealDamage.Subscribe([&] { heard.push_back(manager_->currentHealth); });
    // All 33 routines start in the same frame and take their damage in the next: 33 x 15 = 495,
    // which leaves 5 of 500. The next hit gives -10, so health is not held at 0.
    for (int hit = 0; hit < 33; ++hit) car.StartRoutine(manager_->DealPlayerDamage(0.0f, 15.0f));
    EXPECT_FLOAT_EQ(manager_->currentHealth, 500.0f) << "a wait of 0 resumes in a later frame";
    RunFrames(1);
    EXPECT_FLOAT_EQ(manager_->currentHealth, 5.0f);
    car.StartRoutine(manager_->DealPlayerDamage(0.0f, 15.0f));
    RunFrames(1);
    EXPECT_FLOAT_EQ(manager_->currentHealth, -10.0f);
    // DealDamage is raised once per hit, after the subtraction, so the listener already reads the
    // new health.
    ASSERT_EQ(heard.size(), 34u);
    EXPECT_FLOAT_EQ(heard.back(), -10.0f);
    manager_->BonusHealth();
    EXPECT_FLOAT_EQ(manager_->currentHealth, 500.0f);
}

TEST_F(GameManagerTest, ARoutineEndsUnraisedWithItsComponent) {
    auto& dropZone = Make("Drop Zone").AddComponent<Probe>();
    int drops = 0;
    auto listening = GameManager::PlayerHasDropped.Subscribe([&] { ++drops; });
    dropZone.StartRoutine(GameManager::PlayerDropedActionCall(0.5f));
    // A routine that is created but never handed to StartRoutine does not run, so even with a
    // delay of 0 it adds no drop.
    auto unstarted = GameManager::PlayerDropedActionCall(0.0f);
    RunFor(0.25);
    dropZone.Object().SetActive(false);
    RunFor(1.0);
    EXPECT_EQ(drops, 0);
    // Switching the object on again must not revive the old routine. Had it merely paused at 0.25
    // of its 0.5 seconds, it would raise the event within the next 0.45, where the count must
    // still be 0.
    dropZone.Object().SetActive(true);
    dropZone.StartRoutine(GameManager::PlayerDropedActionCall(0.5f));
    RunFor(0.45);
    EXPECT_EQ(drops, 0);
    RunFor(0.1);
    EXPECT_EQ(drops, 1);
}

TEST_F(GameManagerTest, EveryEventIsRaisedByItsRoutineAndTraced) {
    struct Entry {
        Routine (*routine)(float);
        Event<>* event;
        std::string_view name;
    };
    // Each row ties a routine to the event it should raise and the name the trace should record,
    // so a routine wired to the wrong event fails on its own row.
    const Entry entries[] = {
        {&GameManager::LevelCompleteActionCall, &GameManager::LevelCompleteEvent, "LevelCompleteEvent"},
        {&GameManager::GameOverActionCall, &GameManager::GameOverEvent, "GameOverEvent"},
        {&GameManager::TimeOverActionCall, &GameManager::TimeOverEvent, "TimeOverEvent"},
        {&GameManager::PlayerLifeOverActionCall, &GameManager::PlayerLifeOverEvent, "PlayerLifeOverEvent"},
        {&GameManager::PlayerDropedActionCall, &GameManager::PlayerHasDropped, "PlayerHasDropped"},
        {&GameManager::GameStartActionCall, &GameManager::GameStartEvent, "GameStartEvent"},
    };
    // The level timer listens for completion; this test wants every event without listeners.
    timer_->SetEnabled(false);
    auto& caller = Make("Caller").AddComponent<Probe>();
    TraceCapture trace;
    for (const Entry& e : entries) {
        caller.StartRoutine(e.routine(0.0f));
        RunFrames(1);
        // With no listener the routine runs to its end without raising the event, and the trace
        // stays empty too.
        EXPECT_TRUE(trace.Events().empty()) << e.name << " has no listener and is not raised";
        int heard = 0;
        auto listening = e.event->Subscribe([&] { ++heard; });
        caller.StartRoutine(e.routine(0.1f));
        RunFor(0.05);
        EXPECT_EQ(heard, 0) << e.name;
        RunFor(0.1);
        EXPECT_EQ(heard, 1) << e.name;
        EXPECT_EQ(trace.Events(), std::vector<std::string>{std::string(e.name)});
        // The trace is shared by all rows; clearing it lets the next row begin with the empty
        // check.
        trace.Clear();
    }
}

TEST_F(GameManagerTest, LevelTimeComesFromTheLastMatchingModeEntry) {
    // Later entries overwrite earlier ones, but only for levels they have a time for. Present
    // level 0 goes from 90 to 60, while level 1 keeps 80 because "present again" lists a single
    // time.
    manager_->allLevelProperties = {
        {.name = "present", .gameMode = GameSetting::present, .levelTime = {90.0f, 80.0f}},
        {.name = "future", .gameMode = GameSetting::future, .levelTime = {70.0f}},
        {.name = "present again", .gameMode = GameSetting::present, .levelTime = {60.0f}},
    };
    struct Case {
        GameSetting mode;
        int level;
        float time;
    };
    const Case cases[] = {{GameSetting::present, 0, 60.0f},
                          {GameSetting::present, 1, 80.0f},
                          {GameSetting::future, 0, 70.0f},
                          {GameSetting::future, 3, 33.0f},
                          {GameSetting::PostApocalyptic, 0, 33.0f}};
    for (const auto& c : cases) {
        // 33 is in no entry, so reading it back means that RunLevelTime found no time and left the
        // timer alone, as for future level 3.
        timer_->SetMaxTargetTime(33.0f);
        database_->currentGameMode = c.mode;
        database_->currentLevel = c.level;
        manager_->RunLevelTime();
        EXPECT_FLOAT_EQ(timer_->MaxTargetTime(), c.time) << static_cast<int>(c.mode) << ":" << c.level;
    }
}

TEST_F(GameManagerTest, AModeWithoutALevelTableRunsOutAtOnce) {
    RunFrames(1);
    int timeOver = 0;
    auto listening = GameManager::TimeOverEvent.Subscribe([&] { ++timeOver; });
    database_->currentGameMode = GameSetting::future;
    // allLevelProperties is empty here, so no time is found for the mode. The event comes from the
    // next frame and not from inside this call, which is why the count is still 0 straight after
    // it.
    manager_->RunLevelTime();
    EXPECT_EQ(timeOver, 0);
    RunFrames(1);
    EXPECT_EQ(timeOver, 1);
}

TEST_F(GameManagerTest, BonusTimeRestartsTheCountdownWithAHundredSeconds) {
    RunFrames(1);
    manager_->BonusLevelTime();
    EXPECT_FLOAT_EQ(timer_->MaxTargetTime(), 100.0f);
    RunFor(39.5);
    // The text gives whole seconds already run, not those left: 39.5 of 100 seconds read 00:39,
    // where the time left would read 01:00.
    EXPECT_EQ(timer_->CalculateRemainingTime(), "00:39");
}

TEST_F(GameManagerTest, TheChosenCarIsTheLastWithTheCurrentNumber) {
    // Two cars share number 3, at indexes 0 and 2, and the later one must win.
    for (int id : {3, 5, 3}) {
        SceneObject& car = Make("Car " + std::to_string(id));
        car.AddComponent<CarNumber>(id);
        manager_->allPlayerVehicles.emplace_back(&car);
    }
    database_->currentVehicle = 3;
    EXPECT_EQ(manager_->GiveMeActivePlayer(), manager_->allPlayerVehicles[2].Get());
    database_->currentVehicle = 5;
    EXPECT_EQ(manager_->GiveMeActivePlayer(), manager_->allPlayerVehicles[1].Get());
    database_->currentVehicle = 9;
    EXPECT_EQ(manager_->GiveMeActivePlayer(), nullptr);
    // vehicleIndex takes the current number even when no car carries it.
    EXPECT_EQ(manager_->vehicleIndex, 9);
}

// The base constructor has already made the manager, but no frame has run yet, so the audio
// objects added here are in place when its first frame starts the music.
class GameManagerMusicTest : public GameManagerTest {
protected:
    GameManagerMusicTest() {
        engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        auto& audio = Make("Audio Manager").AddComponent<AudioManager>();
        audio.soundClips = sounds_;
        // Every slot gets a clip of its own under the same name, so the clip's pointer tells which
        // mode's music is playing.
        for (auto* slot : {&sounds_->presentMode, &sounds_->retroMode, &sounds_->futureMode}) {
            *slot = AudioClip::Make({.name = "mode", .use = ClipUse::Loop}, std::vector<float>(441, 0.1f));
        }
        audio_ = &audio;
    }
    std::shared_ptr<SoundAssetsManager> sounds_ = std::make_shared<SoundAssetsManager>();
    AudioManager* audio_;
};

TEST_F(GameManagerMusicTest, TheModePlaysItsOwnLoopingMusic) {
    database_->currentGameMode = GameSetting::PostApocalyptic;
    RunFrames(1);
    AudioSource* channel = audio_->ActiveMusicSource();
    // The post-apocalyptic mode takes its music from the slot called retroMode.
    EXPECT_EQ(channel->Clip(), sounds_->retroMode);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_TRUE(channel->Loop());
}

TEST_F(GameManagerMusicTest, AnUnknownModePlaysNothing) {
    database_->currentGameMode = static_cast<GameSetting>(4);
    RunFrames(1);
    // Both music channels are checked, since silence on one would not rule out a clip on the
    // other.
    EXPECT_FALSE(audio_->MusicSource()->IsPlaying());
    EXPECT_FALSE(audio_->MusicSource2()->IsPlaying());
}

}  // namespace
}  // namespace stuntway::game

namespace stuntway::game {
namespace {

class LeaveButtonsTest : public GameManagerTest {
protected:
    LeaveButtonsTest() {
        for (const char* name : {"SplashScreen", "ModeSelection", "VehicleSelection"}) {
            // The target scenes are empty: the tests only look at which scene becomes active.
            engine().Scenes().Register(name, [](Scene&) {});
        }
        RunFrames(1);
    }
    std::string Active() { return engine().Scenes().ActiveScene().Name(); }
    bool Reach(const char* scene) {
        // The limit of 1200 frames turns a load that never finishes into a failed check instead of
        // an endless loop.
        return RunUntil([&] { return Active() == scene; }, 1200);
    }
};

TEST_F(LeaveButtonsTest, ModesAndGarageGoThroughTheLoadingScreen) {
    manager_->ModesBtnFun();
    LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_NE(screen, nullptr);
    // The cover is the loading screen's first child. The screen itself outlives the scene change,
    // so the same pointer is used again after ModeSelection is active; the cover goes off one
    // frame later.
    EXPECT_TRUE(screen->Object().Child(0)->ActiveSelf());
    EXPECT_TRUE(Reach("ModeSelection"));
    RunFrames(1);
    EXPECT_FALSE(screen->Object().Child(0)->ActiveSelf());
}

TEST_F(LeaveButtonsTest, GarageGoesToTheVehicleSelection) {
    manager_->GarageBtnFun();
    EXPECT_TRUE(Reach("VehicleSelection"));
}

TEST_F(LeaveButtonsTest, HomeGoesToTheStartUpSceneAtTheNextFrameBoundary) {
    // Home only requests the change: no cover appears, and the frame run below makes SplashScreen
    // active without the many frames Reach allows.
    manager_->HomeBtnFun();
    EXPECT_FALSE(LoadingScreen::Instance()->Object().Child(0)->ActiveSelf()) << "no cover";
    RunFrames(1);
    EXPECT_EQ(Active(), "SplashScreen");
}

}  // namespace
}  // namespace stuntway::game
