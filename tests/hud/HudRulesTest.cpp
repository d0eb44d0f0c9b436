// The rules of the HUD that need no scene: the camera-effect targets, the nitro gauges, the
// brake sound, the merging of on-screen buttons into the driving controls, the control-scheme
// layouts and the per-mode skins.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/ContentFolder.h"
#include "hud/CameraEffect.h"
#include "hud/ChangeUI.h"
#include "hud/ControlSchemeView.h"
#include "hud/GameplayHudUi.h"
#include "hud/JoystickControl.h"
#include "hud/OnScreenButton.h"
#include "hud/ResultCelebration.h"
#include "hud/SteeringWheelControl.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stuntway::game {
namespace {

// One row of inputs for NitroCameraEffect with the target it must return. The expected value is
// optional because the function may choose no target at all, which a target full of zeros could
// not express.
struct EffectCase {
    const char* name;
    float nos;
    float speed;
    bool nitroHeld;
    bool steeringNitroHeld;
    bool inJump;
    std::optional<CameraEffectTarget> expected;
};

class NitroEffect : public ::testing::TestWithParam<EffectCase> {};

// The row's name is streamed into the failure message, because the instances of a parameterised
// suite are otherwise told apart only by their position in the list.
TEST_P(NitroEffect, ChoosesTheSecondTarget) {
    const EffectCase& c = GetParam();
    EXPECT_EQ(NitroCameraEffect(c.nos, c.speed, c.nitroHeld, c.steeringNitroHeld, c.inJump), c.expected)
        << c.name;
}

// The targets in member order: field of view, vignette, colour-grade intensity. kNoBoost is the
// answer when nitro is held but the reserve or the speed is too low, so it differs from having no
// target.
constexpr CameraEffectTarget kBoost{110.0f, 1.25f, 0.4f};
constexpr CameraEffectTarget kNoBoost{70.0f, 0.0f, 0.0f};
constexpr CameraEffectTarget kJump{50.0f, 0.0f, 0.0f};

// The rows sit on both sides of each limit: a reserve of 5.0 boosts and 4.9 does not, a speed of
// 25 boosts and exactly 20 does not. They also fix the priority: plain nitro wins over a jump,
// while a jump wins over steering nitro. Swapping those two checks would change the second and
// third rows.
INSTANTIATE_TEST_SUITE_P(
    Targets, NitroEffect,
    ::testing::Values(EffectCase{"boost", 5.0f, 25.0f, true, false, false, kBoost},
                      EffectCase{"plain nitro boosts even in a jump", 50.0f, 25.0f, true, false, true,
                                 kBoost},
                      EffectCase{"steering nitro in a jump", 50.0f, 25.0f, false, true, true, kJump},
                      EffectCase{"steering nitro on the road", 50.0f, 25.0f, false, true, false, kBoost},
                      EffectCase{"reserve just short of 5", 4.9f, 40.0f, true, false, false, kNoBoost},
                      EffectCase{"speed exactly 20", 80.0f, 20.0f, true, false, false, kNoBoost},
                      EffectCase{"a jump without nitro", 80.0f, 30.0f, false, false, true, kJump},
                      EffectCase{"nothing held", 80.0f, 30.0f, false, false, false, std::nullopt}));

// Three stars need at least half of the countdown, two at least a quarter, and anything less still
// earns one. For example 29.9 of 60 is 0.498, so two stars, and 14.9 of 60 is 0.248, so one. A
// total of zero must be handled before dividing: 5 over 0 would be an infinite share and earn
// three stars instead of one.
TEST(ResultStars, TheShareOfTheCountdownLeftEarnsThem) {
    struct Case {
        float left;
        float total;
        int stars;
    };
    for (const Case& c :
         {Case{60.0f, 60.0f, 3}, Case{30.0f, 60.0f, 3}, Case{29.9f, 60.0f, 2}, Case{15.0f, 60.0f, 2},
          Case{14.9f, 60.0f, 1}, Case{0.0f, 60.0f, 1}, Case{5.0f, 0.0f, 1}}) {
        EXPECT_EQ(StarsEarned(c.left, c.total), c.stars) << c.left << " of " << c.total;
    }
}

// Unlike the countdown rule, which never goes below one star, a run without a medal earns none.
TEST(ResultStars, ATimedRunEarnsOneStarPerMedalStep) {
    const std::pair<Medal, int> cases[] = {
        {Medal::Gold, 3}, {Medal::Silver, 2}, {Medal::Bronze, 1}, {Medal::None, 0}};
    for (const auto& [medal, stars] : cases) EXPECT_EQ(StarsForMedal(medal), stars) << MedalTitle(medal);
}

TEST(CalmCamera, KeepsAQuarterOfTheWideningAndNoVignetteOrGrade) {
    // The calm view moves only a quarter of the way from the resting 60 degrees: 110 becomes 60 +
    // 50 / 4 = 72.5, and 50 becomes 60 - 10 / 4 = 57.5, so narrowing is softened as well as
    // widening. Members left out of the expected targets keep their defaults, which is how the
    // removed vignette and grade are checked.
    const std::pair<CameraEffectTarget, CameraEffectTarget> cases[] = {
        {{.fieldOfView = 110.0f, .vignette = 1.25f, .lutIntensity = 0.4f}, {.fieldOfView = 72.5f}},
        {{.fieldOfView = 50.0f}, {.fieldOfView = 57.5f}},
        {{.fieldOfView = 60.0f}, {.fieldOfView = 60.0f}},
    };
    for (const auto& [asked, calm] : cases) EXPECT_EQ(Calmed(asked), calm) << asked.fieldOfView;
}

// The limit is strict: exactly 18 keeps the resting 60 degrees, and the step to 75 comes at once
// above it. Speed alone adds no vignette, even at 40.
TEST(BaseCameraEffect, WidensOnlyAbove18) {
    EXPECT_EQ(BaseCameraEffect(18.0f).fieldOfView, 60.0f);
    EXPECT_EQ(BaseCameraEffect(18.01f).fieldOfView, 75.0f);
    EXPECT_EQ(BaseCameraEffect(40.0f).vignette, 0.0f);
}

// The plain gauge treats 4 as empty and spreads the remaining 96 over its length, so 52 gives 48 /
// 96 = 0.5. The steering gauge is simply the reserve over 100. Both must clamp: a reserve of 0
// would otherwise give the plain gauge a negative fill, and 120 would give the steering gauge 1.2.
TEST(NitroGauges, AReserveOf4EmptiesThePlainGaugeButNotTheSteeringOne) {
    EXPECT_FLOAT_EQ(NitroGaugeFill(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(SteeringNitroGaugeFill(4.0f), 0.04f);
    EXPECT_FLOAT_EQ(NitroGaugeFill(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(NitroGaugeFill(52.0f), 0.5f);
    EXPECT_FLOAT_EQ(NitroGaugeFill(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(SteeringNitroGaugeFill(120.0f), 1.0f);
}

TEST(BrakeSoundGate, APressSoundsOnceAndASlowPressSoundsWhenTheCarPasses4) {
    struct Step {
        bool braking;
        float speed;
        bool sounds;
    };
    // All steps go through one gate, so each result depends on the steps before it. The gate has
    // to remember whether the current press has already sounded; dropping below 4 in mid-press
    // does not rearm it, only a release does. The last pair shows that a fresh press at 3 stays
    // silent, since a new press alone is not enough.
    const Step steps[] = {
        {true, 3.0f, false},   {true, 4.0f, false}, {true, 4.5f, true},  // held from below 4: sounds past 4
        {true, 10.0f, false},  {true, 2.0f, false},                      // still the same press
        {false, 10.0f, false}, {true, 10.0f, true},                      // released and pressed again
        {false, 0.0f, false},  {true, 3.0f, false},
    };
    BrakeSoundGate gate;
    int index = 0;
    for (const Step& step : steps)
        EXPECT_EQ(gate.Update(step.braking, step.speed), step.sounds) << "step " << index++;
}

// Adds nothing to the engine fixture, which supplies the scene objects and the clock. The steering
// wheel and joystick tests share it too.
class OnScreenButtonsTest : public testing::EngineFixture {};

TEST_F(OnScreenButtonsTest, EitherNitroButtonHoldsTheCarsNitroAndHiddenButtonsCountAsReleased) {
    auto& controls = Make("Controls").AddComponent<DrivingControls>();
    auto& nitro = Make("Nitro").AddComponent<OnScreenButton>();
    auto& wheelNitro = Make("Wheel Nitro").AddComponent<OnScreenButton>();
    auto& gas = Make("Gas").AddComponent<OnScreenButton>();
    // Two buttons deliberately carry the same id. Publish has to combine them, so that the
    // released one does not cancel the one being held.
    nitro.id = wheelNitro.id = DrivingButtonId::Nitro;
    gas.id = DrivingButtonId::Gas;
    const std::vector<Ref<OnScreenButton>> buttons{&nitro, &wheelNitro, &gas};

    wheelNitro.OnPointerDown({});
    gas.held = true;  // held on the player's behalf, not touched
    OnScreenButton::Publish(controls, buttons);
    EXPECT_TRUE(controls.Button(DrivingButtonId::Nitro).held);
    EXPECT_TRUE(controls.Button(DrivingButtonId::Nitro).touched);
    EXPECT_TRUE(controls.Button(DrivingButtonId::Gas).held);
    EXPECT_FALSE(controls.Button(DrivingButtonId::Gas).touched);
    EXPECT_TRUE(controls.Current().nitro);

    // Hiding the button must forget the press, not just mask it. If held survived the hiding,
    // showing the button again would switch the nitro on with no finger on it.
    wheelNitro.Object().SetActive(false);
    OnScreenButton::Publish(controls, buttons);
    EXPECT_FALSE(controls.Button(DrivingButtonId::Nitro).held);
    wheelNitro.Object().SetActive(true);
    OnScreenButton::Publish(controls, buttons);
    EXPECT_FALSE(controls.Button(DrivingButtonId::Nitro).held) << "a finger lost while hidden stays lost";
}

TEST_F(OnScreenButtonsTest, APedalIsLetGoWhenTheLastFingerLifts) {
    auto& pedal = Make("Gas").AddComponent<OnScreenButton>();
    // The pedal has to track fingers by pointer id. A plain flag cleared on any pointer-up would
    // release the gas at the first lift, while finger 2 is still pressing.
    pedal.OnPointerDown({.pointerId = 1});
    pedal.OnPointerDown({.pointerId = 2});
    pedal.OnPointerUp({.pointerId = 1});
    EXPECT_TRUE(pedal.held);
    pedal.OnPointerUp({.pointerId = 2});
    EXPECT_FALSE(pedal.held);
    EXPECT_FALSE(pedal.touched);
}

TEST_F(OnScreenButtonsTest, EachSchemeShowsItsOwnLayout) {
    auto& view = Make("Controls").AddComponent<ControlSchemeView>();
    SceneObject& arrows = Make("Arrows");
    SceneObject& wheel = Make("Wheel");
    SceneObject& stick = Make("Stick");
    SceneObject& tilt = Make("Tilt");
    SceneObject& gas = Make("Gas");
    SceneObject& nitro = Make("Nitro");
    SceneObject& wheelNitro = Make("Wheel Nitro");
    SceneObject& reverse = Make("Reverse");
    SceneObject& brake = Make("Brake");
    // The brake starts hidden so that the check in the loop proves Show turns it on, rather than
    // merely finding it on by default.
    brake.SetActive(false);
    view.reversePedal = &reverse;
    view.brakeButton = &brake;
    view.arrows = &arrows;
    view.steeringWheel = &wheel;
    view.joystick = &stick;
    view.tiltHint = &tilt;
    view.gasPedal = &gas;
    view.nitro = &nitro;
    view.steeringNitro = &wheelNitro;
    struct Row {
        int scheme;
        bool arrows, wheel, stick, tilt, gas, nitro, wheelNitro;
    };
    // Schemes 4 and 7 have no layout of their own and get the one of scheme 0. The rows run on one
    // view without resetting it, so every Show must also hide what the previous scheme left
    // visible: going from 1 to 2, the tilt hint has to disappear as the wheel appears.
    const Row rows[] = {
        {0, true, false, false, false, true, true, false}, {1, false, false, false, true, true, true, false},
        {2, false, true, false, false, true, false, true}, {3, false, false, true, false, false, true, false},
        {4, true, false, false, false, true, true, false}, {7, true, false, false, false, true, true, false},
    };
    for (const Row& row : rows) {
        view.Show(row.scheme);
        EXPECT_EQ(arrows.ActiveSelf(), row.arrows) << row.scheme;
        EXPECT_EQ(wheel.ActiveSelf(), row.wheel) << row.scheme;
        EXPECT_EQ(stick.ActiveSelf(), row.stick) << row.scheme;
        EXPECT_EQ(tilt.ActiveSelf(), row.tilt) << row.scheme;
        EXPECT_EQ(gas.ActiveSelf(), row.gas) << row.scheme;
        EXPECT_EQ(nitro.ActiveSelf(), row.nitro) << row.scheme;
        EXPECT_EQ(wheelNitro.ActiveSelf(), row.wheelNitro) << row.scheme;
        // The reverse pedal has no column because it follows the gas pedal. Both are hidden only
        // for scheme 3, where the stick gives the throttle.
        EXPECT_EQ(reverse.ActiveSelf(), row.gas) << row.scheme;
        EXPECT_TRUE(brake.ActiveSelf()) << row.scheme;
    }
}

// A control laid out as a 200-pixel square centred on (200, 200), at one pixel per unit.
RectTransform& PlaceAtCentre(SceneObject& object) {
    // Writing the layout directly spares the tests a canvas and a layout pass. The local rectangle
    // runs from -100 to 100 around the screen origin, so a pointer at (280, 200) lies 80 units
    // right of the centre.
    auto& rect = object.AddComponent<RectTransform>();
    rect.StoreLayout({.screenOrigin = {200.0f, 200.0f},
                      .screenScale = {1.0f, 1.0f},
                      .local = {-100.0f, -100.0f, 200.0f, 200.0f}});
    return rect;
}

TEST_F(OnScreenButtonsTest, TurningTheWheelSteersUpToFullLockAndLettingGoStraightensIt) {
    auto& controls = Make("Controls").AddComponent<DrivingControls>();
    controls.SetScheme(static_cast<int>(ControlScheme::SteeringWheel));
    SceneObject& object = Make("Wheel");
    PlaceAtCentre(object);
    auto& wheel = object.AddComponent<SteeringWheelControl>();
    // Screen y grows downwards, so (200, 120) is the top of the wheel and going from there to
    // (280, 200) is clockwise. The press itself turns nothing; the angle builds up from the drags
    // that follow.
    wheel.OnPointerDown({.position = {200.0f, 120.0f}});
    wheel.OnDrag({.position = {280.0f, 200.0f}});  // a quarter turn to the right
    EXPECT_NEAR(controls.SteeringWheelAngle(), 90.0f, 1e-3f);
    // The drag goes round in quarter turns because the direction between two positions is
    // ambiguous from half a turn on. The three quarters add up to 270 degrees, which must be cut
    // to maxWheelDegrees, and full lock then reads as a steer of 1.
    wheel.OnDrag({.position = {200.0f, 280.0f}});
    wheel.OnDrag({.position = {120.0f, 200.0f}});  // on round, past the lock
    EXPECT_NEAR(controls.SteeringWheelAngle(), controls.maxWheelDegrees, 1e-3f);
    EXPECT_NEAR(controls.Current().steer, 1.0f, 1e-5f);
    wheel.OnPointerUp({});
    // The wheel returns over time, so the clock has to run before the check. The exact comparison
    // with 0 means the return must land on the centre and not just creep towards it.
    RunFor(1.0);
    EXPECT_EQ(controls.SteeringWheelAngle(), 0.0f);
}

TEST_F(OnScreenButtonsTest, TheJoystickKnobStaysInsideItsRadiusAndUpIsGas) {
    auto& controls = Make("Controls").AddComponent<DrivingControls>();
    controls.SetScheme(static_cast<int>(ControlScheme::Joystick));
    SceneObject& object = Make("Joystick");
    PlaceAtCentre(object);
    auto& stick = object.AddComponent<JoystickControl>();
    stick.radius = 50.0f;
    // This touch is 200 pixels right of the centre, four times the radius, so the value is held at
    // length 1 instead of becoming 4.
    stick.OnPointerDown({.position = {400.0f, 200.0f}});
    EXPECT_EQ(stick.Value(), glm::vec2(1.0f, 0.0f));
    // 25 pixels above the centre over a radius of 50 gives 0.5. The sign is flipped, because
    // screen y shrinks upwards while a positive stick value means gas.
    stick.OnDrag({.position = {200.0f, 175.0f}});
    EXPECT_EQ(stick.Value(), glm::vec2(0.0f, 0.5f));
    EXPECT_NEAR(controls.Current().throttle, 0.5f, 1e-5f);
    // Letting go clears the throttle straight away: no frame is run before the check, unlike with
    // the wheel's gradual return.
    stick.OnPointerUp({});
    EXPECT_EQ(controls.Current().throttle, 0.0f);
}

std::filesystem::path SkinFile(const char* mode) {
    return ContentFolder() / "hud" / (std::string(mode) + ".json");
}

TEST(HudSkins, EveryShippedSkinNamesOnlySpritesThatExist) {
    for (const char* mode : {"present", "post", "future"}) {
        // A new capture for each skin keeps one file's messages from being blamed on the next. It
        // must exist before the load, or the messages would be missed.
        LogCapture log;
        const auto skin = LoadHudSkin(SkinFile(mode));
        ASSERT_NE(skin, nullptr) << mode;
        // The text after the check is evaluated only when the check fails, so front() is reached
        // only when there is a line to show.
        EXPECT_TRUE(log.Lines().empty()) << mode << ": " << log.Lines().front().text;
        // A skin can load even though some of its members were rejected, so a non-null skin is not
        // enough and the sprites are looked at one by one.
        for (const SpritePtr& sprite :
             {skin->timeNormal, skin->speedDisplayBg, skin->steeringWheel, skin->speedPadelNormal,
              skin->backPadelNormal, skin->nitrosNormal, skin->leftSteeringNormal, skin->rightSteeringNormal,
              skin->pauseNormal, skin->brakeNormal, skin->resetVehicle, skin->changeCamera,
              skin->speedPadStates.pressed, skin->changeCameraState.disabled}) {
            EXPECT_NE(sprite, nullptr) << mode;
        }
    }
}

TEST(HudSkins, BadFilesGiveNoSkinAndBadMembersAreReported) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "broken.json") << "{ not json";
    // Valid JSON with three bad members: an unknown theme, a number where a sprite name belongs,
    // and a colour component above 255. The file still gives a skin in which these members keep
    // their defaults. The colour is rejected as a whole, so the result is plain white and not 1,
    // 2, 255, 4.
    std::ofstream(dir.path() / "odd.json")
        << R"({"theme": "moon", "timeNormal": 3, "speedDisplayColor": [1, 2, 300, 4]})";
    LogCapture log;
    EXPECT_EQ(LoadHudSkin(dir.path() / "missing.json"), nullptr);
    EXPECT_EQ(LoadHudSkin(dir.path() / "broken.json"), nullptr);
    const auto odd = LoadHudSkin(dir.path() / "odd.json");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->timeNormal, nullptr);
    EXPECT_EQ(odd->speedDisplayColor, glm::u8vec4(255, 255, 255, 255));
    EXPECT_TRUE(log.Contains("[hud-skin] odd.json: \"theme\""));
}

// Builds a small HUD around one ChangeUI. The database is shared with the component, so the mode
// written by MakeHud is the one it reads when it dresses the controls.
class ChangeUITest : public testing::EngineFixture {
protected:
    ChangeUI& MakeHud(GameSetting mode) {
        database->currentGameMode = mode;
        SceneObject& hud = Make("HUD");
        // The HUD is switched off before the component is added. Dressing happens on activation,
        // so the test can set the database, the skins and the controls first and then choose the
        // moment.
        hud.SetActive(false);
        auto& change = hud.AddComponent<ChangeUI>();
        change.database = database;
        change.present = LoadHudSkin(SkinFile("present"));
        change.postApocalyptic = LoadHudSkin(SkinFile("post"));
        change.future = LoadHudSkin(SkinFile("future"));
        auto& pedalObject = Make("Gas", &hud);
        auto& pedalImage = pedalObject.AddComponent<Image>();
        auto& pedal = pedalObject.AddComponent<Button>();
        pedal.targetImage = &pedalImage;
        // Only the gas pedal and one speed text are connected. The other references stay unset, so
        // dressing has to cope with controls that are absent.
        change.speedPadel = &pedal;
        change.speedDisplay = {&Make("Speed", &hud).AddComponent<Text>()};
        return change;
    }
    std::shared_ptr<DataManager> database = std::make_shared<DataManager>();
};

TEST_F(ChangeUITest, TheCurrentModesSkinDressesTheHudWhenItIsActivated) {
    ChangeUI& change = MakeHud(GameSetting::future);
    change.Object().SetActive(true);
    EXPECT_EQ(change.speedPadel->targetImage->sprite, change.future->speedPadelNormal);
    EXPECT_EQ(change.speedPadel->sprites.pressed, change.future->speedPadStates.pressed);
    // Guards the checks above: if two modes shared the same pedal sprite, a wrongly chosen skin
    // could pass unnoticed.
    EXPECT_NE(change.future->speedPadelNormal, change.present->speedPadelNormal);
    // The skin stores colours as bytes from 0 to 255, while the text wants 0 to 1, hence the
    // division.
    EXPECT_EQ(change.speedDisplay[0]->color, glm::vec4(change.future->speedDisplayColor) / 255.0f);
}

// A skin whose sprites all differ: a control left undressed, or dressed in another control's
// sprite, shows.
TEST_F(ChangeUITest, EveryControlAndDisplayWearsItsOwnSpritesOfTheSkin) {
    // Ties a control of ChangeUI to its sprite and its state sprites in the skin through member
    // pointers, so the same rows can fill the skin and later check the result. A new button needs
    // one more row here.
    struct ButtonSlot {
        const char* name;
        Ref<Button> ChangeUI::*button;
        SpritePtr GameplayHudUi::*normal;
        StateSprites GameplayHudUi::*states;
    };
    const ButtonSlot buttons[] = {
        {"Gas", &ChangeUI::speedPadel, &GameplayHudUi::speedPadelNormal, &GameplayHudUi::speedPadStates},
        {"Reverse", &ChangeUI::backPadal, &GameplayHudUi::backPadelNormal, &GameplayHudUi::backPadStates},
        {"Brake", &ChangeUI::handBreak, &GameplayHudUi::brakeNormal, &GameplayHudUi::brakeStates},
        {"Nitro", &ChangeUI::nitro, &GameplayHudUi::nitrosNormal, &GameplayHudUi::nitrosStates},
        {"Left", &ChangeUI::leftSteering, &GameplayHudUi::leftSteeringNormal, &GameplayHudUi::leftSteeringStates},
        {"Right", &ChangeUI::rightSteering, &GameplayHudUi::rightSteeringNormal,
         &GameplayHudUi::rightSteeringStates},
        {"Pause", &ChangeUI::pause, &GameplayHudUi::pauseNormal, &GameplayHudUi::pauseStates},
        {"Reset", &ChangeUI::resetVehicle, &GameplayHudUi::resetVehicle, &GameplayHudUi::resetVehicleState},
        {"Camera", &ChangeUI::changeCamera, &GameplayHudUi::changeCamera, &GameplayHudUi::changeCameraState},
    };
    struct ImageSlot {
        const char* name;
        Ref<Image> ChangeUI::*image;
        SpritePtr GameplayHudUi::*sprite;
    };
    const ImageSlot images[] = {
        {"Wheel", &ChangeUI::steeringWheel, &GameplayHudUi::steeringWheel},
        {"Timer", &ChangeUI::timer, &GameplayHudUi::timeNormal},
        {"Speed Background", &ChangeUI::speedBg, &GameplayHudUi::speedDisplayBg},
    };
    // Each call makes a new sprite, and the checks compare pointers, so two controls can never
    // match by accident.
    const auto sprite = [](std::string name) { return std::make_shared<const Sprite>(Sprite{.name = std::move(name)}); };
    ChangeUI& change = MakeHud(GameSetting::present);
    GameplayHudUi skin;
    for (const ButtonSlot& slot : buttons) {
        SceneObject& object = Make(slot.name, &change.Object());
        object.AddComponent<Image>();
        // This replaces the pedal that MakeHud connected for the gas slot. No target image is set
        // here, yet the normal sprite must still reach the Image on the button's own object.
        change.*slot.button = &object.AddComponent<Button>();
        const std::string name = slot.name;
        skin.*slot.normal = sprite(name);
        skin.*slot.states = {sprite(name + " lit"), sprite(name + " pressed"), sprite(name + " selected"),
                             sprite(name + " dim")};
    }
    for (const ImageSlot& slot : images) {
        change.*slot.image = &Make(slot.name, &change.Object()).AddComponent<Image>();
        skin.*slot.sprite = sprite(slot.name);
    }
    // Called directly while the HUD is still inactive, so the hand-made skin is applied and not
    // one of the three loaded from files.
    change.SpawnHudUI(skin);
    for (const ButtonSlot& slot : buttons) {
        const Button& button = *(change.*slot.button);
        EXPECT_EQ(button.Object().GetComponent<Image>()->sprite, skin.*slot.normal) << slot.name;
        EXPECT_EQ(button.sprites.pressed, (skin.*slot.states).pressed) << slot.name;
    }
    for (const ImageSlot& slot : images) EXPECT_EQ((change.*slot.image)->sprite, skin.*slot.sprite) << slot.name;
}

TEST_F(ChangeUITest, AnUnknownModeChangesNothingAndAnInvisibleColourIsTakenAsItIs) {
    // The value 5 matches none of the modes that have a skin. Activation must then leave the pedal
    // without a sprite instead of falling back to some default skin.
    ChangeUI& change = MakeHud(static_cast<GameSetting>(5));
    change.Object().SetActive(true);
    EXPECT_EQ(change.speedPadel->targetImage->sprite, nullptr);
    // Copies a real skin and changes only the alpha. A fully transparent colour must not be taken
    // for an unset one and replaced: 0 in the skin stays 0 on the text.
    GameplayHudUi clear = *change.present;
    clear.speedDisplayColor = {255, 255, 255, 0};
    change.SpawnHudUI(clear);
    EXPECT_EQ(change.speedDisplay[0]->color.a, 0.0f);
}

}  // namespace
}  // namespace stuntway::game
