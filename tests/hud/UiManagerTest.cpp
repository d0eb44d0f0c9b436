// The HUD controller on a small scene of its own: health, reset, the camera toggles, the
// pause and three-stage resume on the virtual clock, the level-complete booking and count-up,
// and the buttons that move on.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ProgressLimits.h"
#include "core/TestPrefabs.h"
#include "core/TimeManager.h"
#include "hud/LevelComplete.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/anim/AutoRotation.h"
#include "platform/engine/Input.h"
#include "platform/engine/StoredSettings.h"
#include "platform/nav/NavAgent.h"
#include "platform/system/DesktopSystem.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"
#include "platform/vehicle/ChaseCamera.h"
#include "services/AdsManager.h"
#include "support/ScriptedAdNetwork.h"
#include "support/TempDir.h"
#include "track/CustomVehicleAI.h"
#include "track/LevelManager.h"
#include "track/PlayerData.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

// Wires one car, one HUD with eight panels and a level-complete screen, then leaves the tests to
// raise the static game events or call the HUD directly and look at what changed. No ads manager
// is made here; the test that needs one adds it itself.
class UiManagerTest : public testing::EngineFixture {
protected:
    UiManagerTest() {
        engine().AddSystem<AnimSystem>();
        database->playerMaxHealth = 100.0f;
        database->currentVehicle = 3;
        test::RegisterCorePrefabs(engine(), database);
        engine().Scenes().Register("Gameplay", [](Scene&) { SceneObject::Create("Gameplay Marker"); });
        engine().Scenes().Register("VehicleSelection", [](Scene&) { SceneObject::Create("Garage Marker"); });

        SceneObject& hub = Make("Game Manager");
        manager = &hub.AddComponent<GameManager>();
        manager->database = database;
        // The current level is a zero-based index into these lists: index 1 pays 250 and allows 60
        // seconds. The second mode pays 7 throughout, so a reward read from the wrong mode would
        // stand out.
        manager->allLevelProperties = {
            {"present", GameSetting::present, {100, 250, 400}, {60.0f, 60.0f, 60.0f}},
            {"future", GameSetting::future, {7, 7, 7}, {60.0f, 60.0f, 60.0f}}};
        hub.AddComponent<TimeManager>();
        chase = &Make("Car Camera").AddComponent<ChaseCamera>();
        manager->carCamera = chase;
        car = &Make("Car");
        car->AddComponent<PlayerData>().vehicleId = 3;
        manager->allPlayerVehicles.emplace_back(car);

        SceneObject& root = Make("HUD");
        hud = &root.AddComponent<UiManager>();
        hud->database = database;
        hud->HudMasterPanel = &Make("HudMasterPanel", &root);
        bar = &Make("Health", hud->HudMasterPanel.Get()).AddComponent<Image>();
        hud->playerHealthBar = bar;
        // Panels take the indexes 0 to 7, which the HUD's panel constants and the expected lists
        // below refer to. They start hidden, so whatever a test finds open was opened by the HUD.
        for (int i = 0; i < 8; ++i) {
            SceneObject& panel = Make("Panel " + std::to_string(i), &root);
            panel.SetActive(false);
            hud->dialoguePanels.emplace_back(&panel);
        }
        // Needs the panels from the loop above, since it builds on the first of them.
        BuildLevelCompleteScreen();
        for (int i = 0; i < 3; ++i)
            hud->customizationBtn.emplace_back(&Make("Toggle", &root).AddComponent<Toggle>());
        SceneObject& overlay = Make("ResumeDelayPanel", &root);
        hud->resumeDelay = &Make("ResumeDelay", &overlay).AddComponent<Text>();
        hud->resumeDelay->Object().SetActive(false);
        overlay.SetActive(false);
        hud->resumeDelayPanel = &overlay;
        // Gives the new components their first frames before a test acts on them. The toggle test
        // relies on this: it expects the first toggle to be locked already.
        RunFrames(2);
    }

    // Fills panel 0 while it is inactive, so the screen has its texts and buttons before it first
    // opens. Unlike CompletePanel it sets no double-reward object.
    void BuildLevelCompleteScreen() {
        SceneObject& panel = *hud->dialoguePanels[0].Get();
        screen = &panel.AddComponent<LevelComplete>();
        screen->database = database;
        screen->timeDisplay = &Make("Time", &panel).AddComponent<Text>();
        screen->rewardDisplay = &Make("Reward", &panel).AddComponent<Text>();
        screen->levelNoDisplay = &Make("Level", &panel).AddComponent<Text>();
        screen->totalCashDisplay = &Make("Total", &panel).AddComponent<Text>();
        // Has to be the first child of the total's text, because the wallet test looks it up as
        // Child(0).
        Make("Effect", &screen->totalCashDisplay->Object()).SetActive(false);
        SceneObject& next = Make("Next", &panel);
        next.SetActive(false);
        screen->buttonList.emplace_back(&next);
    }

    // The level's AI car as the scene makes it, waiting for the race: driver, agent and wheels off.
    SceneObject& AiCar() {
        SceneObject& car = Make("AI Vehicle");
        car.AddComponent<NavAgent>().SetEnabled(false);
        // Differs from both the 0 of a pause and the 25 after a resume, so the pause test can tell
        // each change from the starting speed.
        car.GetComponent<NavAgent>()->speed = 12.0f;
        car.AddComponent<CustomVehicleAI>().SetEnabled(false);
        SceneObject& wheels = Make("Wheels", &car);
        for (int i = 0; i < 3; ++i) Make("Wheel", &wheels).AddComponent<AutoRotation>().SetEnabled(false);
        // The level manager found the wheel group at level set-up.
        SceneObject& levels = Make("Level Manager");
        levels.SetActive(false);
        auto& manager = levels.AddComponent<LevelManager>();
        manager.AICarWheels = &wheels;
        // Set by hand because the level manager's object is kept inactive, yet the HUD has to
        // reach the wheel group through it.
        LevelManager::instance = &manager;
        return car;
    }

    // Lists every panel's own flag in index order, so comparing the whole list also catches a
    // panel that was left open by mistake.
    std::vector<bool> PanelsShown() const {
        std::vector<bool> shown;
        for (const auto& panel : hud->dialoguePanels) shown.push_back(panel->ActiveSelf());
        return shown;
    }

    std::shared_ptr<DataManager> database = std::make_shared<DataManager>();
    GameManager* manager = nullptr;
    ChaseCamera* chase = nullptr;
    SceneObject* car = nullptr;
    UiManager* hud = nullptr;
    Image* bar = nullptr;
    LevelComplete* screen = nullptr;
};

TEST_F(UiManagerTest, AJumpNarrowsTheViewAndItsEndEasesItBackToTheSpeedsOwn) {
    // The car stands still: outside a jump the view eases to 60 degrees.
    RunFor(1.5);
    EXPECT_NEAR(chase->FieldOfView(), 60.0f, 0.01f);
    TriggerJumpFx::JumpFxStart.Raise();
    // Starts the view well below its resting 60 degrees. Ordinary easing alone would carry it back
    // up, so a view still under 55 after 1.5 s shows that the jump keeps pulling it down.
    chase->SetFieldOfView(50.0f);
    // Both targets are chased every frame, the jump's last: the view stays well below 60.
    RunFor(1.5);
    EXPECT_LT(chase->FieldOfView(), 55.0f);
    TriggerJumpFx::JumpFxStop.Raise();
    RunFor(2.0);
    EXPECT_NEAR(chase->FieldOfView(), 60.0f, 0.2f);
}

TEST_F(UiManagerTest, DamageFillsTheBarAndHealthOfExactlyZeroOpensPanelSevenInstead) {
    manager->currentHealth = 40.0f;
    GameManager::DealDamage.Raise();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f);
    manager->currentHealth = 0.0f;
    GameManager::DealDamage.Raise();
    // The bar keeps the 0.4 that came from 40 of 100 health: at zero the handler opens the panel
    // and does not touch the bar.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.4f);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, false, false, false, false, false, true}));
    EXPECT_FALSE(hud->HudMasterPanel->ActiveSelf());
}

TEST_F(UiManagerTest, EachFailureHidesTheHudAndOpensItsOfferAndTheGameOverEventOpensLevelFailed) {
    const std::pair<Event<>*, int> failures[] = {{&GameManager::PlayerLifeOverEvent, UiManager::kLifeOver},
                                                 {&GameManager::TimeOverEvent, UiManager::kTimeOver}};
    for (const auto& [event, panel] : failures) {
        // Switched on again for each round, as the previous failure has hidden it and the check
        // would otherwise pass without the second event doing anything.
        hud->HudMasterPanel->SetActive(true);
        event->Raise();
        EXPECT_FALSE(hud->HudMasterPanel->ActiveSelf()) << panel;
        EXPECT_TRUE(hud->dialoguePanels[static_cast<std::size_t>(panel)]->ActiveSelf()) << panel;
    }
    GameManager::GameOverEvent.Raise();
    // The time-over offer from the last round was still open here, so the list also shows that
    // opening panel 1 closes it.
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, true, false, false, false, false, false, false}));
}

TEST_F(UiManagerTest, OnePanelAtATimeAndAnIndexOutsideTheListHidesThemAll) {
    hud->OpenSpecificDialogue(2);
    EXPECT_EQ(PanelsShown(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
    // One past the last index: the open panel closes and no other opens, without an out-of-range
    // access.
    hud->OpenSpecificDialogue(8);
    EXPECT_EQ(PanelsShown(), std::vector<bool>(8, false));
}

TEST_F(UiManagerTest, ResetKeepsTheHeadingAndLiftsTheCarTwoUnitsEvenUpsideDown) {
    const glm::quat heading = glm::angleAxis(glm::radians(70.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Read from right to left: a pitch of 20 degrees, half a turn about the car's long axis, then
    // the heading of 70 degrees. The first two leave the nose's compass direction alone, so the
    // expected forward is the heading by itself.
    const glm::quat upsideDown = heading * glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f)) *
                                 glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    car->SetPositionAndRotation({5.0f, 1.0f, -3.0f}, upsideDown);
    hud->ResetPlayer();
    const glm::vec3 position = car->Position();
    EXPECT_NEAR(position.y, 3.0f, 1e-4f);
    EXPECT_NEAR(position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(car->Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(car->Forward(), heading * glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-3f);
}

TEST_F(UiManagerTest, TheChosenToggleCannotBePressedAgainAndTheOthersCan) {
    EXPECT_FALSE(hud->customizationBtn[0]->Interactable());
    EXPECT_TRUE(hud->customizationBtn[1]->Interactable());
    hud->ToggleCorrection(*hud->customizationBtn[2]);
    EXPECT_TRUE(hud->customizationBtn[0]->Interactable());
    EXPECT_TRUE(hud->customizationBtn[1]->Interactable());
    EXPECT_FALSE(hud->customizationBtn[2]->Interactable());
}

TEST_F(UiManagerTest, ResumeCountsThreeTwoOneInRealTimeThenWaitsForATapAtATimeScaleOf0001) {
    hud->OpenPausePanel();
    EXPECT_TRUE(hud->dialoguePanels[UiManager::kPause]->ActiveSelf());
    EXPECT_FALSE(hud->HudMasterPanel->ActiveSelf());
    EXPECT_TRUE(TimeManager::Instance->Paused());
    hud->ResumeGame();
    EXPECT_TRUE(hud->resumeDelayPanel->ActiveSelf());
    EXPECT_EQ(hud->resumeDelay->text, "3");
    EXPECT_EQ(hud->resumeDelay->FontSize(), UiManager::kResumeFontSize);
    const double start = Time::RealNow();
    // Waits for moments measured from one fixed start, so frame rounding does not add up from step
    // to step. Real time is used because scaled time hardly moves during a resume. The small
    // margin absorbs floating-point error.
    const auto at = [&](double seconds) {
        RunUntil([&] { return Time::RealNow() - start >= seconds - 1e-6; });
    };
    // The steps change every half second: 3 from the start, 2 at 0.5, 1 at 1.0 and the prompt at
    // 1.5. Checking at 0.45 and 1.45 shows that a step does not come early.
    at(0.45);
    EXPECT_EQ(hud->resumeDelay->text, "3");
    EXPECT_FLOAT_EQ(Time::Scale(), UiManager::kResumeTimeScale);
    at(0.5);
    EXPECT_EQ(hud->resumeDelay->text, "2");
    at(1.0);
    EXPECT_EQ(hud->resumeDelay->text, "1");
    at(1.45);
    EXPECT_FALSE(hud->TapToResumeWaiting());
    EXPECT_FALSE(hud->HudMasterPanel->ActiveSelf()) << "the countdown stands on the paused view";
    at(1.5);
    EXPECT_EQ(hud->resumeDelay->text, "Tap to resume");
    EXPECT_EQ(hud->resumeDelay->FontSize(), UiManager::kTapPromptFontSize);
    EXPECT_TRUE(hud->HudMasterPanel->ActiveSelf()) << "the prompt is drawn over the HUD";
    // Half a second more without a touch: the prompt does not run out by itself, and the game
    // stays paused although its time scale is not zero.
    RunFrames(30);
    EXPECT_TRUE(hud->TapToResumeWaiting());
    EXPECT_FLOAT_EQ(Time::Scale(), UiManager::kResumeTimeScale);
    EXPECT_TRUE(TimeManager::Instance->Paused());

    // The tap is handled over two frames. The first ends the wait and the pause, and the second
    // hides the overlay; the time scale is checked after that.
    engine().GetInput().FeedPointer(1, {10.0f, 10.0f}, true);
    RunFrames(1);
    EXPECT_FALSE(hud->TapToResumeWaiting());
    EXPECT_FALSE(TimeManager::Instance->Paused());
    EXPECT_TRUE(hud->resumeDelayPanel->ActiveSelf()) << "the overlay goes in the frame after the tap";
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(hud->HudMasterPanel->ActiveSelf());
    EXPECT_FALSE(hud->resumeDelayPanel->ActiveSelf());
}

// The resume's interstitial covers the prompt: the touch that closes it does not resume the
// level, the next one does.
TEST_F(UiManagerTest, TheTapThatClosesTheResumeAdvertIsNotTheResumeTap) {
    testing::TempDir dir;
    auto& network = engine().AddSystem<testing::ScriptedAdNetwork>();
    testing::AddReachabilityServices(engine(), dir.path(), true);
    Make("Ads Manager").AddComponent<AdsManager>();
    hud->OpenPausePanel();
    hud->ResumeGame();
    // Raised after the resume began, so the advert stands over the countdown and is still up when
    // the prompt appears.
    network.advertShown = true;
    RunUntil([&] { return hud->TapToResumeWaiting(); });
    engine().GetInput().FeedPointer(1, {10.0f, 10.0f}, true);
    RunFrames(1);
    network.advertShown = false;  // the advert closes on that touch
    engine().GetInput().FeedPointer(1, {10.0f, 10.0f}, false);
    // The touch went down under the advert and was lifted as it closed. After three frames the
    // prompt still waits, so that touch was not kept for later; a fresh press is needed.
    RunFrames(3);
    EXPECT_TRUE(hud->TapToResumeWaiting());
    engine().GetInput().FeedPointer(1, {10.0f, 10.0f}, true);
    RunFrames(1);
    EXPECT_FALSE(hud->TapToResumeWaiting());
}

TEST_F(UiManagerTest, TheRaceStartSwitchesOnTheAiCarsDriverAndAgentAndSpinsItsWheels) {
    SceneObject& car = AiCar();
    SceneObject& wheel = *car.FindDescendant("Wheels/Wheel");
    hud->startTheGame();
    EXPECT_TRUE(car.GetComponent<CustomVehicleAI>()->Enabled());
    EXPECT_TRUE(car.GetComponent<NavAgent>()->Enabled());
    for (SceneObject* each : car.FindChild("Wheels")->Children())
        EXPECT_TRUE(each->GetComponent<AutoRotation>()->Enabled());
    const glm::quat before = wheel.LocalRotation();
    RunFrames(5);
    // The absolute value is taken because a quaternion and its negative are the same rotation. A
    // dot product below 0.999 means a turn of more than about 5 degrees within the five frames.
    EXPECT_LT(std::abs(glm::dot(wheel.LocalRotation(), before)), 0.999f);
}

TEST_F(UiManagerTest, TheRaceStartRunsTheLevelsOwnCountdownIntoTheTimeOverOffer) {
    database->currentLevel = 1;
    auto& clock = Make("Clock").AddComponent<Text>();
    TimeManager::Instance->timeDisplay = &clock;
    hud->startTheGame();
    RunFor(0.5);
    // With about 59.5 seconds left the clock reads 00:59, so a second that has begun is no longer
    // shown in full.
    EXPECT_EQ(clock.text, "00:59");
    RunFor(59.0);
    // At 59.5 of the 60 seconds the offer must still be closed; one second later, at 60.5, it must
    // be open.
    EXPECT_FALSE(hud->dialoguePanels[UiManager::kTimeOver]->ActiveSelf());
    RunFor(1.0);
    EXPECT_TRUE(hud->dialoguePanels[UiManager::kTimeOver]->ActiveSelf());
}

TEST_F(UiManagerTest, ThePauseHoldsTheAiCarAndTheResumeTapLetsItGoAtTwentyFive) {
    auto& agent = *AiCar().GetComponent<NavAgent>();
    hud->OpenPausePanel();
    EXPECT_EQ(agent.speed, 0.0f);
    hud->ResumeGame();
    ASSERT_TRUE(RunUntil([&] { return hud->TapToResumeWaiting(); }));
    EXPECT_EQ(agent.speed, 0.0f) << "held until the tap";
    engine().GetInput().FeedPointer(1, {10.0f, 10.0f}, true);
    RunFrames(2);
    // The agent ran at 12 before the pause. The resume sets a fixed 25 and does not bring the
    // earlier speed back.
    EXPECT_EQ(agent.speed, 25.0f);
}

TEST_F(UiManagerTest, AFingerAlreadyDownWhenTapToResumeShowsResumesAtOnce) {
    hud->OpenPausePanel();
    hud->ResumeGame();
    // Pressed during the countdown and never lifted. The held pointer is enough once the prompt
    // comes up, so no new press is needed and the wait is already over in the frame that shows the
    // text.
    engine().GetInput().FeedPointer(1, {10.0f, 10.0f}, true);
    const double start = Time::RealNow();
    ASSERT_TRUE(RunUntil([&] { return hud->resumeDelay->text == "Tap to resume"; }));
    // May be late by one frame of 1/60 s, since the text is looked at between frames.
    EXPECT_NEAR(Time::RealNow() - start, 1.5, 1.0 / 60.0 + 1e-6);
    EXPECT_FALSE(hud->TapToResumeWaiting());
    EXPECT_FALSE(TimeManager::Instance->Paused());
}

TEST_F(UiManagerTest, TheWalletIsCreditedAndSavedBeforeTheCountUpWhichTakesTwoRealSeconds) {
    database->playerWallet = 1000;
    database->currentLevel = 1;
    // A stopped game clock proves that the count-up runs on real time.
    Time::SetScale(0.0f);
    GameManager::LevelCompleteEvent.Raise();
    // Checked before any frame has run: the credit and the save happen inside the event call, so a
    // player who quits during the count-up loses nothing.
    EXPECT_EQ(database->playerWallet, 1250);
    const std::string saved = engine().Settings().GetString("SAVED_DATA_PREF", "");
    EXPECT_NE(saved.find("\"walletAmount\":1250"), std::string::npos) << saved;
    EXPECT_EQ(screen->levelNoDisplay->text, "2");
    EXPECT_EQ(screen->rewardDisplay->text, "250");
    EXPECT_EQ(screen->totalCashDisplay->text, "0");
    EXPECT_TRUE(hud->dialoguePanels[0]->ActiveSelf());
    EXPECT_TRUE(screen->buttonList[0]->ActiveSelf()) << "with no video to offer the buttons show at once";
    EXPECT_TRUE(screen->totalCashDisplay->Object().Child(0)->ActiveSelf());
    // Asks just for a figure strictly between the ends, which holds whatever easing the count-up
    // uses.
    RunFor(1.0);
    const int halfway = std::stoi(screen->totalCashDisplay->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1250);
    RunFor(1.1);
    EXPECT_EQ(screen->totalCashDisplay->text, "1250");
}

TEST_F(UiManagerTest, DoublingTheRewardCreditsItAgainSavesItAndCountsToTheNewTotal) {
    database->playerWallet = 1000;
    database->currentLevel = 1;
    GameManager::LevelCompleteEvent.Raise();
    screen->DoubleReward();
    // The level's reward is added a second time, 1000 + 250 + 250 = 1500; the wallet itself is not
    // doubled. The save is written again in the same call.
    EXPECT_EQ(database->playerWallet, 1500);
    const std::string saved = engine().Settings().GetString("SAVED_DATA_PREF", "");
    EXPECT_NE(saved.find("\"walletAmount\":1500"), std::string::npos) << saved;
    EXPECT_TRUE(screen->CashDoubled());
    RunFor(2.1);
    EXPECT_EQ(screen->totalCashDisplay->text, "1500");
}

// A full wallet stays full: the level reward and its doubling stop at the maximum instead of
// wrapping to a negative sum that the next load would clamp to nothing.
TEST_F(UiManagerTest, RewardsIntoAFullWalletStopAtTheMaximum) {
    // Leaves room for 100, so the reward of 250 would go 150 over the largest 32-bit integer. The
    // credit is cut to what fits, and the doubling then adds nothing.
    database->playerWallet = kWalletMaximum - 100;
    database->currentLevel = 1;
    GameManager::LevelCompleteEvent.Raise();
    EXPECT_EQ(database->playerWallet, kWalletMaximum);
    screen->DoubleReward();
    EXPECT_EQ(database->playerWallet, kWalletMaximum);
    const std::string saved = engine().Settings().GetString("SAVED_DATA_PREF", "");
    EXPECT_NE(saved.find("\"walletAmount\":2147483647"), std::string::npos) << saved;
    RunFor(2.1);
    EXPECT_EQ(screen->totalCashDisplay->text, "2147483647");
}

TEST_F(UiManagerTest, RateUsAndMoreGamesOpenTheirStorePages) {
    testing::TempDir dir;
    SystemParts parts = MakeDesktopSystem(engine().Queue(), {.dataDir = dir.path(), .headless = true});
    auto opener = std::make_unique<RecordingUrlOpener>();
    // Taken before the opener is moved into the parts, which leaves the local pointer empty. It
    // stays valid for as long as the system services own the recorder.
    RecordingUrlOpener* recorded = opener.get();
    parts.urls = std::move(opener);
    engine().AddSystem<SystemServices>(std::move(parts));
    hud->rateUsAddress = "https://stuntway.example/store/stuntway";
    hud->moreGamesAddress = "https://stuntway.example/store";
    hud->OpenRateUs();
    hud->OpenMoreGames();
    EXPECT_EQ(recorded->Opened(), (std::vector<std::string>{hud->rateUsAddress, hud->moreGamesAddress}));
}

// One press of the next button: the level index the database holds at that moment, and the marker
// of the scene it should load.
struct NextCase {
    int levelIndexAfterCompletion;
    const char* marker;
};

class NextButton : public UiManagerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButton, LoadsTheGameplayOrTheGarageByTheLevelIndex) {
    database->currentLevel = GetParam().levelIndexAfterCompletion;
    hud->NextBtnLevelComplete();
    // The load does not finish inside the call, so frames have to pass before the marker can be
    // found.
    RunFrames(2);
    EXPECT_NE(SceneObject::Find(GetParam().marker), nullptr);
}

// Of these indexes just 2 leads to the garage; its neighbours on either side go straight on to the
// gameplay.
INSTANTIATE_TEST_SUITE_P(Levels, NextButton,
                         ::testing::Values(NextCase{1, "Gameplay Marker"}, NextCase{2, "Garage Marker"},
                                           NextCase{3, "Gameplay Marker"}));

TEST_F(UiManagerTest, ANewModeFirstOpensItsPanelAndOnlyTheNextPressMovesOn) {
    database->newModeUnlocked = true;
    database->currentLevel = 1;
    hud->NextBtnLevelComplete();
    EXPECT_TRUE(hud->dialoguePanels[UiManager::kNewMode]->ActiveSelf());
    // The first press clears the flag. If it stayed set, the second press would open the same
    // panel again and never reach the next level.
    EXPECT_FALSE(database->newModeUnlocked);
    hud->NextBtnLevelComplete();
    RunFrames(2);
    EXPECT_NE(SceneObject::Find("Gameplay Marker"), nullptr);
}

TEST_F(UiManagerTest, RestartStepsTheLevelBackAndReloadsTheGameplay) {
    database->currentLevel = 5;
    hud->OpenSpecificDialogue(0);
    hud->RestartLevel();
    // The index and the panels change within the call itself, while the scene is waited for
    // afterwards under an explicit limit.
    EXPECT_EQ(database->currentLevel, 4);
    EXPECT_EQ(PanelsShown(), std::vector<bool>(8, false));
    ASSERT_TRUE(RunUntil([] { return SceneObject::Find("Gameplay Marker") != nullptr; }, 1200));
}

}  // namespace
}  // namespace stuntway::game
