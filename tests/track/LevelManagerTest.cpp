/*
 * Drives a level manager through set-up, failure, completion and a fall, and checks what each does
 * to the scene, the progress and the analytics events. The fixture builds three mode templates of
 * ten levels each, plus the car, the chase camera and the HUD. Start then writes the wanted mode
 * and level to the shared database, adds a manager and runs two frames. After that a test raises
 * one of the static GameManager events and reads the outcome through the fixture's pointers.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "core/ProgressLimits.h"
#include "core/SaveManager.h"
#include "platform/render/Material.h"
#include "platform/vehicle/ChaseCamera.h"
#include "track/AiCarChooser.h"
#include "track/LevelHud.h"
#include "track/LevelManager.h"

namespace stuntway::game {
namespace {

// Sits on the same object as the level manager. The modern call brings no argument and so is
// counted, while the other two keep the level object they were handed, so a test can check that it
// was the right one.
class RecordingChooser : public Component, public AiCarChooser {
public:
    int modern = 0;
    SceneObject* retro = nullptr;
    SceneObject* future = nullptr;
    void SetRandomModernAICar() override { ++modern; }
    void setRetroAICar(SceneObject& level) override { retro = &level; }
    void setFutureAICar(SceneObject& level) override { future = &level; }
};

class RecordingHud : public Component, public LevelHud {
public:
    SceneObject* startAnimation = nullptr;
    int lastLevelMessages = 0;
    void SetStartAnimation(SceneObject* animation) override { startAnimation = animation; }
    void ShowLastLevelMessage() override { ++lastLevelMessages; }
};

// The order must match the enum's numeric values: modeData is filled in this order and then
// indexed by the cast mode.
constexpr GameSetting kModes[] = {GameSetting::present, GameSetting::PostApocalyptic, GameSetting::future};

class LevelManagerTest : public testing::TrackWorld {
protected:
    LevelManagerTest() {
        // Works on the fixture's own database, so the progress a test writes there is also what
        // ends up in the saved text.
        Make("SaveManager").AddComponent<SaveManager>().database = database;
        car = &MakeCar(3);
        // Off from the start, so that finding the car active later proves that set-up switched it
        // on.
        car->SetActive(false);
        chase = &Make("Car Camera").AddComponent<ChaseCamera>();
        manager->carCamera = chase;
        hud = &Make("HUD").AddComponent<RecordingHud>();
        // Found by name: the HUD is expected to be handed this very object as its start animation.
        Make("321GOAnimation");
        for (GameSetting mode : kModes) {
            LevelTemplate entry;
            entry.gameSetting = mode;
            entry.settingObject = &Make("Environment");
            for (int i = 0; i < 10; ++i) {
                SceneObject& level = Make("Level");
                level.SetActive(false);
                entry.levelObjects.push_back(&level);
                SceneObject& start = Make("Start");
                // Gives all thirty starts a place of their own, at least 10 m apart: level 2 of
                // mode 1 starts at (20, 30, 100). A car put at the wrong start therefore misses
                // the 1e-3 tolerance by far.
                start.SetPosition({static_cast<float>(i) * 10.0f, 30.0f, static_cast<float>(mode) * 100.0f});
                start.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
                entry.LevelStartingPositon.push_back(&start);
            }
            modeData.push_back(entry);
        }
    }

    // Makes the level manager for `mode` and `level` and runs its first frame.
    LevelManager& Start(GameSetting mode, int level) {
        // Mode and level go into the database before the frames run, because set-up reads its
        // choice from there.
        database->currentGameMode = mode;
        database->currentLevel = level;
        SceneObject& object = Make("Level Manager");
        chooser = &object.AddComponent<RecordingChooser>();
        auto& levelManager = object.AddComponent<LevelManager>();
        levelManager.database = database;
        // The copied templates hold pointers to the same scene objects, so what the manager shows
        // or hides can be seen through the fixture's own modeData.
        levelManager.modeData = modeData;
        levelManager.AICarColor = aiPaint;
        RunFrames(2);
        return levelManager;
    }

    // Points into the shared database, so the completion test can set the field before the event
    // and read it again afterwards.
    int* OpenLevelFieldOf(GameSetting mode) { return OpenLevelField(*database, mode); }

    // Uses the mode's value as the position in modeData and checks no bounds; index must lie in 0
    // to 9.
    SceneObject& LevelObject(GameSetting mode, int index) {
        return *modeData[static_cast<std::size_t>(mode)].levelObjects[static_cast<std::size_t>(index)];
    }

    std::vector<LevelTemplate> modeData;
    SceneObject* car = nullptr;
    ChaseCamera* chase = nullptr;
    RecordingHud* hud = nullptr;
    RecordingChooser* chooser = nullptr;
    std::shared_ptr<Material> aiPaint = Material::Make(ShaderKind::Lit);
};

TEST_F(LevelManagerTest, SetUpShowsOnlyTheModesEnvironmentAndLevelAndPlacesTheCar) {
    for (GameSetting mode : kModes) {
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " level " << level);
            // A fresh scene: every level object starts inactive.
            for (GameSetting other : kModes) {
                for (int i = 0; i < 10; ++i) LevelObject(other, i).SetActive(false);
            }
            auto& levelManager = Start(mode, level);
            for (GameSetting other : kModes) {
                // Unlike the levels, the environments are not reset between rounds, so each set-up
                // has to hide the one that the round before it left showing.
                EXPECT_EQ(modeData[static_cast<std::size_t>(other)].settingObject->ActiveSelf(),
                          other == mode);
                for (int i = 0; i < 10; ++i) {
                    EXPECT_EQ(LevelObject(other, i).ActiveSelf(), other == mode && i == level);
                }
            }
            EXPECT_EQ(levelManager.ActiveLevel(), &LevelObject(mode, level));
            const SceneObject& start = *modeData[static_cast<std::size_t>(mode)].LevelStartingPositon[level];
            EXPECT_EQ(manager->spawnPosition.Get(), &start);
            EXPECT_TRUE(car->ActiveSelf());
            EXPECT_LT(glm::distance(car->Position(), start.Position()), 1e-3f);
            EXPECT_EQ(chase->Target(), car->GetComponent<CarController>());
            // Retires this round's manager before the next Start adds another to the same scene.
            // The analytics test below shows that an inactive manager no longer answers events.
            levelManager.Object().SetActive(false);
        }
    }
}

TEST_F(LevelManagerTest, TheAiCarIsChosenByTheModesChooserAndPaintedAtRandom) {
    Start(GameSetting::PostApocalyptic, 2);
    EXPECT_EQ(chooser->retro, &LevelObject(GameSetting::PostApocalyptic, 2));
    EXPECT_EQ(chooser->modern, 0);
    // White at full alpha is vec4(1), so some channel must have changed. The next line holds alpha
    // at 1, which leaves red, green or blue as the one that did.
    EXPECT_NE(aiPaint->Color(), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(aiPaint->Color().a, 1.0f);
    EXPECT_EQ(hud->startAnimation, SceneObject::Find("321GOAnimation"));
}

TEST_F(LevelManagerTest, ALevelWithoutAnAiChooserStillStarts) {
    auto& levelManager = Start(GameSetting::present, 1);
    EXPECT_EQ(levelManager.ActiveLevel(), &LevelObject(GameSetting::present, 1));
    EXPECT_TRUE(car->ActiveSelf());
}

TEST_F(LevelManagerTest, AnalyticsEventsNameTheModeAndTheLevelThePlayerSees) {
    auto& levelManager = Start(GameSetting::future, 0);
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(analyticsEvents.empty());
    EXPECT_EQ(analyticsEvents.back(), "Game_Mode_3_Level_Start_No_1");
    GameManager::GameOverEvent.Raise();
    EXPECT_EQ(analyticsEvents.back(), "Game_Mode_3_Level_Fail_No_1");
    EXPECT_FALSE(LevelObject(GameSetting::future, 0).ActiveSelf());
    // Both numbers in the name are one above the stored values: mode 1 and level 6 become 2 and 7.
    EXPECT_EQ(LevelManager::LevelEventName(GameSetting::PostApocalyptic, 6, "Complete"),
              "Game_Mode_2_Level_Complete_No_7");
    EXPECT_EQ(LevelManager::LevelEventName(GameSetting::present, 2, "Start"), "Game_Mode_1_Level_Start_No_3");
    levelManager.Object().SetActive(false);
    GameManager::GameOverEvent.Raise();
    // The two events are the start and the first failure; the second game over found the manager
    // inactive and added none.
    EXPECT_EQ(analyticsEvents.size(), 2u);
}

// One row holds the progress before the completion event and the progress expected after it.
// Levels and modes count from zero, so level 9 is the last of ten and an openModes of 2 means that
// the third mode is open.
struct Completion {
    const char* what;
    GameSetting mode;
    int level;
    int openLevel;
    int openModes;
    int levelAfter;
    int openLevelAfter;
    int openModesAfter;
    bool newMode;
    // Also steers the test: the saved text is compared just in rows where this is zero.
    int lastLevelMessages;
};

class LevelCompletion : public LevelManagerTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(LevelCompletion, AdvancesOpensAndSavesWithinTheLimits) {
    const Completion& c = GetParam();
    auto& levelManager = Start(c.mode, c.level);
    *OpenLevelFieldOf(c.mode) = c.openLevel;
    // The row's progress is put in place after Start and before the event, so it is the state that
    // the completion handler works from.
    database->unLockedGameModes = c.openModes;
    GameManager::LevelCompleteEvent.Raise();
    // The event names the level just finished, although currentLevel may already have moved on to
    // the next.
    EXPECT_EQ(analyticsEvents.back(), LevelManager::LevelEventName(c.mode, c.level, "Complete"));
    EXPECT_EQ(database->currentLevel, c.levelAfter);
    EXPECT_EQ(*OpenLevelFieldOf(c.mode), c.openLevelAfter);
    EXPECT_EQ(database->unLockedGameModes, c.openModesAfter);
    EXPECT_EQ(database->newModeUnlocked, c.newMode);
    EXPECT_EQ(hud->lastLevelMessages, c.lastLevelMessages);
    EXPECT_FALSE(levelManager.ActiveLevel()->ActiveSelf());
    EXPECT_FALSE(car->ActiveSelf());
    if (c.lastLevelMessages == 0) {
        // What was saved is what the progress says now.
        const std::string saved = engine().Settings().GetString("SAVED_DATA_PREF");
        // The key is searched for together with its number and without a space, so this depends on
        // the JSON being written in compact form.
        EXPECT_NE(saved.find("\"unLockedGameModes\":" + std::to_string(c.openModesAfter)), std::string::npos)
            << saved;
    }
}

// Finishing level 4 of mode 0 with level 4 open moves on to 5, opens 5 and opens mode 1. A replay
// of level 2 with 6 open moves to 3 yet still raises the open level to 7, and an open level of 9
// stays at 9.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelCompletion,
    ::testing::Values(
        Completion{"mode opening level", GameSetting::present, 4, 4, 0, 5, 5, 1, true, 0},
        Completion{"replay still opens one more", GameSetting::present, 2, 6, 1, 3, 7, 1, false, 0},
        Completion{"replay at the top stays at the last level", GameSetting::PostApocalyptic, 7, 9, 1, 8, 9,
                   1, false, 0},
        Completion{"last level shows the message and changes nothing", GameSetting::present, 9, 9, 1, 9, 9, 1,
                   false, 1},
        Completion{"second mode opens the third", GameSetting::PostApocalyptic, 4, 4, 1, 5, 5, 2, true, 0},
        Completion{"last mode opens no mode", GameSetting::future, 4, 4, 2, 5, 5, 2, false, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts letters, digits and underscores in a case name, so "mode opening
        // level" becomes "mode_opening_level". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(LevelManagerTest, AfterAFallTheCarStandsStillAtTheSpawnPointWithTheCameraOnIt) {
    Start(GameSetting::present, 0);
    SceneObject& checkpoint = Make("Respawn");
    checkpoint.SetPosition({5.0f, 40.0f, 60.0f});
    checkpoint.SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    manager->spawnPosition = &checkpoint;
    auto& body = *car->GetComponent<Rigidbody>();
    body.SetVelocity({3.0f, -20.0f, 1.0f});
    // Takes the camera off the car, so that finding it there afterwards proves the fall handler
    // put it back.
    chase->ClearTarget();
    GameManager::PlayerHasDropped.Raise();
    EXPECT_LT(glm::distance(car->Position(), checkpoint.Position()), 1e-3f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The bound allows about 1.6 degrees; a car still turned to the level start's 90 degrees would
    // give about 0.92 against the checkpoint's 45.
    EXPECT_GT(std::abs(glm::dot(car->Rotation(), checkpoint.Rotation())), 0.9999f);
    EXPECT_LT(glm::length(body.Velocity()), 1e-4f);
    EXPECT_EQ(chase->Target(), car->GetComponent<CarController>());
}

}  // namespace
}  // namespace stuntway::game
