/*
 * Feeds keys, on-screen buttons, tilt, steering wheel, joystick, gamepad and autopilot values into
 * one DrivingControls and checks the DrivingInput that Current() gives. The main test is a table:
 * each row picks a scheme and acts on the fixture, a frame runs, the result is compared, and the
 * sources are let go before the next row. The other tests cover button flags, unknown schemes and
 * the camera and reset keys.
 */
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/DrivingControls.h"
#include "support/EngineFixture.h"

namespace stuntway::testing {
namespace {

// The members are public because the table's lambdas reach them through a reference to this class;
// protected ones could not be used that way from a test derived from it.
class DrivingControlsTest : public EngineFixture {
public:
    DrivingControlsTest() : controls_(Make("Hud").AddComponent<DrivingControls>()) {}
    Input& In() { return engine().GetInput(); }
    DrivingControls& controls_;
};

TEST_F(DrivingControlsTest, EverySourceFeedsTheSameInput) {
    struct Case {
        const char* name;
        int scheme;
        std::function<void(DrivingControlsTest&)> act;
        DrivingInput expected;
    };
    // Schemes are 0 buttons, 1 tilt, 2 steering wheel and 3 joystick. The wheel row puts half
    // steering at 67.5 degrees. Keep the row without a tilt reading ahead of the rows that feed
    // one.
    const Case cases[] = {
        {"nothing", 0, [](auto&) {}, {}},
        {"W key", 0, [](auto& t) { t.In().FeedKey(Key::W, true); }, {.throttle = 1}},
        {"up arrow and right arrow",
         0,
         [](auto& t) {
             t.In().FeedKey(Key::Up, true);
             t.In().FeedKey(Key::Right, true);
         },
         {.throttle = 1, .steer = 1}},
        {"Space brakes", 0, [](auto& t) { t.In().FeedKey(Key::Space, true); }, {.brake = 1}},
        {"S reverses", 0, [](auto& t) { t.In().FeedKey(Key::S, true); }, {.reverse = 1}},
        {"Shift is nitro", 0, [](auto& t) { t.In().FeedKey(Key::LeftShift, true); }, {.nitro = true}},
        {"gas button", 0, [](auto& t) { t.controls_.PressButton(DrivingButtonId::Gas); }, {.throttle = 1}},
        {"steer-left button in the button scheme",
         0,
         [](auto& t) { t.controls_.PressButton(DrivingButtonId::SteerLeft); },
         {.steer = -1}},
        {"steer button is not live in the tilt scheme",
         1,
         [](auto& t) { t.controls_.PressButton(DrivingButtonId::SteerLeft); },
         {}},
        {"keys steer in the tilt scheme without a tilt reading",
         1,
         [](auto& t) { t.In().FeedKey(Key::A, true); },
         {.steer = -1}},
        {"tilt in the tilt scheme",
         1,
         [](auto& t) {
             // An x of 0.25 comes out as steering 0.5, so half steering needs only a slight tilt.
             t.In().FeedTilt({0.25f, 0, -1});
         },
         {.steer = 0.5f}},
        {"tilt is ignored in the button scheme",
         0,
         [](auto& t) {
             t.In().FeedTilt({0.25f, 0, -1});
         },
         {}},
        {"steering wheel", 2, [](auto& t) { t.controls_.SetSteeringWheelAngle(-67.5f); }, {.steer = -0.5f}},
        {"joystick",
         3,
         [](auto& t) {
             t.controls_.SetJoystick({0.3f, 0.8f});
         },
         {.throttle = 0.8f, .steer = 0.3f}},
        {"joystick pulled back",
         3,
         [](auto& t) {
             // Pulled back, the stick gives reverse and not brake.
             t.controls_.SetJoystick({0, -0.6f});
         },
         {.reverse = 0.6f}},
        {"gamepad triggers and stick",
         0,
         [](auto& t) {
             t.In().SetGamepadConnected(true);
             t.In().FeedGamepadAxis(GamepadAxis::RightTrigger, 0.5f);
             t.In().FeedGamepadAxis(GamepadAxis::LeftTrigger, 0.25f);
             // Outside the dead zone the stick passes unscaled, -0.8 in and -0.8 out; 0.1 in the
             // next row gives 0.
             t.In().FeedGamepadAxis(GamepadAxis::LeftX, -0.8f);
             t.In().FeedGamepadButton(GamepadButton::South, true);
         },
         {.throttle = 0.5f, .brake = 0.25f, .steer = -0.8f, .nitro = true}},
        {"gamepad stick inside the dead zone",
         0,
         [](auto& t) {
             t.In().SetGamepadConnected(true);
             t.In().FeedGamepadAxis(GamepadAxis::LeftX, 0.1f);
         },
         {}},
        {"autopilot values",
         0,
         [](auto& t) { t.controls_.SetAutopilotInput({.throttle = 0.7f, .steer = 0.2f, .nitro = true}); },
         {.throttle = 0.7f, .steer = 0.2f, .nitro = true}},
        {"steering sums and clamps",
         0,
         [](auto& t) {
             t.In().FeedKey(Key::D, true);
             // 1 from the key and 0.9 from the autopilot add up to 1.9, which is cut to 1.
             t.controls_.SetAutopilotInput({.steer = 0.9f});
         },
         {.steer = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls_.SetScheme(c.scheme);
        c.act(*this);
        RunFrames(1);
        const DrivingInput in = DrivingControls::Active()->Current();
        EXPECT_FLOAT_EQ(in.throttle, c.expected.throttle);
        EXPECT_FLOAT_EQ(in.brake, c.expected.brake);
        EXPECT_FLOAT_EQ(in.reverse, c.expected.reverse);
        EXPECT_FLOAT_EQ(in.steer, c.expected.steer);
        EXPECT_EQ(in.nitro, c.expected.nitro);
        // The engine's input and controls_ are shared by the rows, so the sources are put back to
        // rest here; one left on would add to the next row's result.
        In().ReleaseAll();
        In().FeedGamepadAxis(GamepadAxis::RightTrigger, 0);
        In().FeedGamepadAxis(GamepadAxis::LeftTrigger, 0);
        In().FeedGamepadAxis(GamepadAxis::LeftX, 0);
        In().FeedGamepadButton(GamepadButton::South, false);
        In().SetGamepadConnected(false);
        // Count is one past the last button, so the loop covers every id from 0.
        for (int b = 0; b < static_cast<int>(DrivingButtonId::Count); ++b) {
            controls_.ReleaseButton(static_cast<DrivingButtonId>(b));
        }
        controls_.SetSteeringWheelAngle(0);
        controls_.SetJoystick({0, 0});
        controls_.ClearAutopilotInput();
        RunFrames(1);
    }
}

TEST_F(DrivingControlsTest, HeldAndTouchedFlagsAreTheHudsToSet) {
    DrivingButton& gas = controls_.Button(DrivingButtonId::Gas);
    gas.held = true;  // gas follows nitro: held without a finger on it
    EXPECT_FALSE(gas.touched);
    // Held alone counts as gas, and Current() shows it without a frame in between.
    EXPECT_FLOAT_EQ(controls_.Current().throttle, 1.0f);
    controls_.PressButton(DrivingButtonId::Brake);
    EXPECT_TRUE(controls_.Button(DrivingButtonId::Brake).touched);
    controls_.ReleaseButton(DrivingButtonId::Brake);
    EXPECT_FALSE(controls_.Button(DrivingButtonId::Brake).held);
}

TEST_F(DrivingControlsTest, UnknownSchemeIsLoggedAndFallsBackToButtons) {
    LogCapture log;
    // A different scheme is set first, so ending on Buttons shows a real fallback and not just the
    // old value kept.
    controls_.SetScheme(2);
    controls_.SetScheme(7);
    EXPECT_EQ(controls_.Scheme(), ControlScheme::Buttons);
    EXPECT_TRUE(log.Contains("control scheme 7 unknown"));
}

TEST_F(DrivingControlsTest, CameraAndResetKeys) {
    // The camera is not handed to the controls; they reach it without any wiring in the test.
    auto& camera = Make("CarCamera").AddComponent<ChaseCamera>();
    int resets = 0;
    controls_.onResetRequested = [&] { ++resets; };
    RunFrames(1);
    In().FeedKey(Key::C, true);
    RunFrames(1);
    EXPECT_EQ(camera.View(), ChaseView::Far);
    In().FeedKey(Key::C, false);
    In().FeedKey(Key::R, true);
    // R stays down for both frames, yet it must ask for one reset only.
    RunFrames(2);
    EXPECT_EQ(camera.View(), ChaseView::Far) << "one press, one switch";
    EXPECT_EQ(resets, 1);
    controls_.ChangeCamera();
    EXPECT_EQ(camera.View(), ChaseView::Hood);
}

}  // namespace
}  // namespace stuntway::testing
