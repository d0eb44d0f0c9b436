// The HUD in the real gameplay scene, headless: the intro ends in the start button, a tap on
// it plays the countdown, whose end starts the race; the result panel replaces the HUD; keys,
// gamepad and on-screen buttons drive the same HUD effects.
#include <functional>

#include <gtest/gtest.h>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/SceneNames.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CameraLens.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "scenes/GameplayLevelRun.h"
#include "scenes/GameplayScene.h"
#include "scenes/SceneList.h"
#include "scenes/SplashSceneBuilder.h"
#include "services/AudioManager.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {
namespace {

// False both for a name that is not found and for an object hidden by itself or by a parent. A
// test that must tell these apart looks the object up first.
bool Shown(std::string_view name) {
    SceneObject* object = SceneObject::Find(name);
    return object && object->ActiveInHierarchy();
}

// Builds a headless engine with the first present level prepared, but loads nothing. Each test
// calls Load or StartRace itself, after any setting that must be in place before the scene exists.
class GameplayHudTest : public ::testing::Test {
protected:
    GameplayHudTest() {
        engine.AddSystem<PhysicsSystem>();
        ui = &engine.AddSystem<UiSystem>();
        engine.AddSystem<AnimSystem>();
        RegisterGameScenes(engine);
        RegisterGamePrefabs(engine);
        // The run is chosen before the gameplay scene is loaded: mode present, level index 0.
        PrepareLevelRun(*GameAssets::Of(engine).Progress(), {GameSetting::present, 0});
        started = GameManager::GameStartEvent.Subscribe([this] { startedAt = Time::Now(); });
    }
    // The autopilot switch is set through a free function and not held by this fixture, so it is
    // turned off here to keep it from driving the car in the next test.
    ~GameplayHudTest() override { SetGameplayAutopilot(false); }

    void Load() {
        engine.Scenes().LoadScene(scenes::kGameplay);
        engine.RunFrames(2);
    }

    // Goes through the intro, the tap and the countdown, and returns once GameStartEvent has come.
    // A failed ASSERT in here leaves only this helper, not the test that called it.
    void StartRace() {
        Load();
        ASSERT_TRUE(engine.RunUntil([] { return Shown("StartButton"); }, 600));
        ASSERT_TRUE(ui->TapObject(*SceneObject::Find("StartButton")));
        ASSERT_TRUE(engine.RunUntil([this] { return startedAt >= 0.0; }, 600));
    }

    // Members are destroyed in reverse order, so the subscription goes before the engine.
    Engine engine{EngineConfig{.headless = true}};
    UiSystem* ui = nullptr;
    Subscription started;
    // Negative means the race has not started. Zero would not do as the mark, because the tests
    // take any time from 0.0 up as a start.
    double startedAt = -1.0;
};

TEST_F(GameplayHudTest, TheIntroEndsInTheStartButtonAndTheCountdownStartsTheRace) {
    Load();
    // Proves that the countdown object is in the scene, before the checks that other parts are
    // still hidden.
    ASSERT_NE(SceneObject::Find("321GOAnimation"), nullptr);
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_FALSE(Shown("PlayerControlls"));
    ASSERT_TRUE(engine.RunUntil([] { return Shown("StartButton"); }, 600));
    ASSERT_TRUE(ui->TapObject(*SceneObject::Find("StartButton")));
    engine.RunFrames(2);
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_TRUE(Shown("StartingAnimationCounter"));
    EXPECT_TRUE(Shown("3"));
    ASSERT_TRUE(engine.RunUntil([this] { return startedAt >= 0.0; }, 600));
    EXPECT_TRUE(Shown("PlayerControlls"));
    EXPECT_FALSE(Shown("GO"));
}

TEST_F(GameplayHudTest, TheAutopilotTapsStartAndDrivesToTheLevelCompletePanel) {
    SetGameplayAutopilot(true);
    Load();
    // 60 * 150 allows 9000 frames, since a whole level is driven here; the other waits stop at
    // 600.
    ASSERT_TRUE(engine.RunUntil([] { return Shown("LevelCompletePanel"); }, 60 * 150));
    auto* hud = UiManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    // The test itself taps nothing, so a start time can only come from the autopilot's press of
    // the start button.
    EXPECT_GE(startedAt, 0.0);
}

TEST_F(GameplayHudTest, AQuickFinishLightsThreeStarsInTurnUnderConfetti) {
    StartRace();
    engine.RunFor(2.0);
    // The finish line books the run: two seconds earns gold, and gold three stars.
    ASSERT_NE(RaceRecorder::Instance.Get(), nullptr);
    RaceRecorder::Instance->CrossFinish();
    ASSERT_EQ(RaceRecorder::Instance->Result().medal, Medal::Gold);
    GameManager::LevelCompleteEvent.Raise();
    // A slot counts as lit when its first child is active. Slots that are missing or have no child
    // count as unlit instead of ending the test.
    auto litStars = [] {
        int lit = 0;
        for (const char* slot : {"Star Slot 1", "Star Slot 2", "Star Slot 3"}) {
            SceneObject* star = SceneObject::Find(slot);
            if (star && star->ChildCount() > 0 && star->Child(0)->ActiveInHierarchy()) ++lit;
        }
        return lit;
    };
    // The checks follow one timeline from the event: no star after one frame, one after a further
    // 0.5 seconds, all three 1.0 second later, and the confetti over 2.0 seconds after that. A
    // change to the pace of the stars has to fit these points.
    engine.RunFrames(1);
    EXPECT_EQ(litStars(), 0) << "the stars light one after another";
    auto* confetti = SceneObject::Find("Confetti")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(confetti->IsPlaying());
    engine.RunFor(0.5);
    EXPECT_EQ(litStars(), 1);
    engine.RunFor(1.0);
    EXPECT_EQ(litStars(), 3) << "gold";
    engine.RunFor(2.0);
    EXPECT_FALSE(confetti->IsPlaying());
}

TEST_F(GameplayHudTest, EscapeOnTheLevelCompletePanelNeitherPausesNorHidesTheResult) {
    StartRace();
    // Raised by hand, so the panel is tested without driving to the finish.
    GameManager::LevelCompleteEvent.Raise();
    engine.RunFrames(1);
    EXPECT_FALSE(Shown("PlayerControlls")) << "the result replaces the HUD";
    engine.GetInput().FeedKey(Key::Escape, true);
    engine.RunFrames(2);
    EXPECT_TRUE(Shown("LevelCompletePanel"));
    // Looked up below the panel and checked for null first, so that the inactive state below means
    // a hidden offer and not a missing one.
    const SceneObject* offer = SceneObject::Find("LevelCompletePanel")->FindDescendant("DoubleRewardOffer");
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->ActiveInHierarchy()) << "no video to offer in a run without adverts";
    EXPECT_FALSE(Shown("PausePanel"));
}

// The running level with sounds, driven by keys, gamepad or on-screen buttons.
class GameplayHudDrivingTest : public GameplayHudTest {
protected:
    // Runs after the base constructor and before any scene is loaded, so the audio system and the
    // audio player are there when the gameplay scene comes up. The null device stands in for real
    // sound output.
    GameplayHudDrivingTest() {
        engine.AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        MakeAudioPlayerWithoutStartUp(engine);
    }

    // The length of the whole velocity vector, so it is never negative and does not tell forward
    // from backward. Multiplied by 3.6 it gives kilometres an hour.
    float Speed() const {
        SceneObject* car = GameManager::Instance->GiveMeActivePlayer();
        return glm::length(car->GetComponent<Rigidbody>()->Velocity());
    }
    float FieldOfView() const { return GameManager::Instance->carCamera.As<ChaseCamera>()->Lens()->fieldOfView; }
    // A count that also falls again when effects end, so tests compare it with a value taken just
    // before the action.
    int EffectsPlaying() const { return AudioManager::Instance->SfxSource()->OneShotCount(); }

    // Holds a finger on an on-screen button until the test ends.
    void HoldOnScreen(std::string_view name) {
        const auto* rect = SceneObject::Find(name)->GetComponent<RectTransform>();
        // The layout is brought up to date first, because the finger is placed at the centre of
        // the button's screen rectangle.
        ui->UpdateLayout();
        engine.GetInput().FeedPointer(7, rect->ScreenRect().Center(), true);
    }
};

TEST_F(GameplayHudDrivingTest, APauseHoldsTheCarSilencesTheEngineAndDucksTheMusicUntilTheLevelGoesOn) {
    StartRace();
    AudioManager& audio = *AudioManager::Instance;
    // The music may be on either of two sources, so this takes the louder of those playing, or
    // zero when neither plays.
    const auto music = [&] {
        AudioSource* a = audio.MusicSource();
        AudioSource* b = audio.MusicSource2();
        return std::max(a->IsPlaying() ? a->Volume() : 0.0f, b->IsPlaying() ? b->Volume() : 0.0f);
    };
    const AudioSource& engineSound = *GameManager::Instance->GiveMeActivePlayer()->GetComponent<AudioSource>();
    Input& input = engine.GetInput();
    input.FeedKey(Key::Up, true);
    // The car must be well under way first, or standing still in the pause would prove nothing.
    ASSERT_TRUE(engine.RunUntil([this] { return Speed() > 8.0f; }, 600));
    const float playing = music();
    ASSERT_GT(playing, 0.0f);
    ASSERT_GT(engineSound.Volume(), 0.0f);

    input.FeedKey(Key::Escape, true);
    engine.RunFrames(2);
    ASSERT_TRUE(Shown("PausePanel"));
    const SceneObject& car = *GameManager::Instance->GiveMeActivePlayer();
    // A copy, not a reference, so it keeps the place where the pause began while the car's own
    // position is read again later. The Up key stays down throughout.
    const glm::vec3 held = car.Position();
    engine.RunFrames(30);
    EXPECT_LT(glm::distance(car.Position(), held), 1e-3f) << "the paused car stands still, gas held or not";
    EXPECT_EQ(engineSound.Volume(), 0.0f);
    EXPECT_NEAR(music(), playing * AudioManager::kDuckedMusic, 1e-4f);

    // Escape and then Enter are let go, so that the Enter fed after the count is a new press and
    // not the old one still held.
    input.FeedKey(Key::Escape, false);
    input.FeedKey(Key::Enter, true);
    engine.RunFrames(1);
    input.FeedKey(Key::Enter, false);
    // Resuming takes two steps: the first Enter leaves the pause panel, and after the count the
    // game waits for another. Until then the music must stay ducked.
    ASSERT_TRUE(engine.RunUntil([] { return UiManager::Instance->TapToResumeWaiting(); }, 600));
    EXPECT_NEAR(music(), playing * AudioManager::kDuckedMusic, 1e-4f) << "still paused during the count";
    input.FeedKey(Key::Enter, true);
    engine.RunFrames(3);
    EXPECT_TRUE(Shown("PlayerControlls"));
    EXPECT_FLOAT_EQ(music(), playing);
    EXPECT_GT(engineSound.Volume(), 0.0f);
    // Up was never released, so the car gathers speed again without new input.
    EXPECT_TRUE(engine.RunUntil([this] { return Speed() > 2.0f; }, 120)) << "the car drives on";
}

TEST_F(GameplayHudDrivingTest, TheSpeedDisplayShowsTheCarsSpeedInKilometresAnHour) {
    StartRace();
    const Text& shown = *SceneObject::Find("SpeedDisplay")->FindChild("Speed")->GetComponent<Text>();
    EXPECT_EQ(shown.text, "0");
    engine.GetInput().FeedKey(Key::Up, true);
    ASSERT_TRUE(engine.RunUntil([this] { return Speed() > 12.0f; }, 600));
    // At 12 metres a second the display should read about 43. The tolerance of 2 leaves room for
    // rounding and for a text slightly behind the car.
    EXPECT_NEAR(std::stof(shown.text), Speed() * 3.6f, 2.0f) << shown.text;
}

TEST_F(GameplayHudDrivingTest, EachStepOfTheCountdownBeeps) {
    Load();
    ASSERT_TRUE(engine.RunUntil([] { return Shown("StartButton"); }, 600));
    ASSERT_TRUE(ui->TapObject(*SceneObject::Find("StartButton")));
    // Effects started from the tap to the race: the button's click, 3, 2, 1, GO, the engine.
    int started = 0;
    // Read after the tap but before the next frame. The click is among the six expected effects,
    // so it must not be in this starting value yet.
    int playing = EffectsPlaying();
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            // Adds rises only: a count going 1, 2, 1, 2 adds two, and the fall between takes
            // nothing away. It is done before the start is tested, so effects of the last frame
            // are counted too.
            started += std::max(EffectsPlaying() - playing, 0);
            playing = EffectsPlaying();
            return startedAt >= 0.0;
        },
        600));
    EXPECT_EQ(started, 6);
}

TEST_F(GameplayHudDrivingTest, InTheJoystickLayoutTheNitroButtonAlsoAccelerates) {
    // Set before StartRace loads the scene, so the HUD comes up in the joystick layout.
    GameAssets::Of(engine).Progress()->currentController = static_cast<int>(ControlScheme::Joystick);
    StartRace();
    // With no gas button showing and no key held, the full throttle below can only come from the
    // nitro button.
    ASSERT_FALSE(Shown("Gas"));
    HoldOnScreen("Nitro");
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(DrivingControls::Active()->Current().throttle, 1.0f);
}

// One way to hold a control. The name labels the test and its failure messages, and `hold` feeds
// the input.
struct DeviceCase {
    const char* name;
    std::function<void(Input&)> hold;
    // GoogleTest finds this by argument lookup and prints the name in place of the object's raw
    // bytes.
    friend void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }
};

class KeyAndPadBrake : public GameplayHudDrivingTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(KeyAndPadBrake, SoundsTheBrakeOnceTheCarMoves) {
    StartRace();
    engine.GetInput().FeedKey(Key::Up, true);
    ASSERT_TRUE(engine.RunUntil([this] { return Speed() > 8.0f; }, 600));
    // The gas is released and a frame run before the count is taken, so the one effect more is due
    // to the brake and not to letting go.
    engine.GetInput().FeedKey(Key::Up, false);
    engine.RunFrames(1);
    const int before = EffectsPlaying();
    GetParam().hold(engine.GetInput());
    engine.RunFrames(2);
    EXPECT_EQ(EffectsPlaying(), before + 1) << GetParam().name;
}

// The last argument turns each case's name into the end of the test's name, as in
// SoundsTheBrakeOnceTheCarMoves/Space. GoogleTest needs these names to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Devices, KeyAndPadBrake,
    ::testing::Values(DeviceCase{"Space", [](Input& in) { in.FeedKey(Key::Space, true); }},
                      DeviceCase{"Down", [](Input& in) { in.FeedKey(Key::Down, true); }},
                      DeviceCase{"Pad",
                                 [](Input& in) {
                                     // The pad is connected before its trigger is fed.
                                     in.SetGamepadConnected(true);
                                     in.FeedGamepadAxis(GamepadAxis::LeftTrigger, 1.0f);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

class KeyAndPadNitro : public GameplayHudDrivingTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(KeyAndPadNitro, WidensTheViewPastTheSpeedsOwnWidening) {
    StartRace();
    engine.GetInput().FeedKey(Key::Up, true);
    GetParam().hold(engine.GetInput());
    // Gas and nitro are both held up to 21 metres a second, about 76 kilometres an hour, where
    // speed has widened the view as well.
    ASSERT_TRUE(engine.RunUntil([this] { return Speed() > 21.0f; }, 600));
    engine.RunFrames(30);
    // The limit must stay above the view that speed alone gives, or the test would pass without
    // nitro. The 30 frames before it give the view time to widen.
    EXPECT_GT(FieldOfView(), 80.0f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, KeyAndPadNitro,
    ::testing::Values(DeviceCase{"Shift", [](Input& in) { in.FeedKey(Key::LeftShift, true); }},
                      DeviceCase{"Pad", [](Input& in) {
                                     in.SetGamepadConnected(true);
                                     in.FeedGamepadButton(GamepadButton::South, true);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway::game
