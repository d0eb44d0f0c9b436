/*
 * Tests the desktop version of the Android bridge calls and the SDL rumble that shares its Rumble
 * interface. The bridge tests walk from holder class to activity to vibrator, call vibrate and
 * read the durations a recording rumble kept. The SDL test attaches a virtual controller whose
 * callback stores the requested strengths, and pulses before and after that controller is opened.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/system/DesktopAndroidBridge.h"
#include "platform/system/Rumble.h"
#include "platform/system/SdlRumble.h"

namespace stuntway {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
namespace names = bridge_names;

class RecordingRumble final : public Rumble {
public:
    void Pulse(std::chrono::milliseconds duration) override { pulses.push_back(duration); }
    std::vector<std::chrono::milliseconds> pulses;
};

// The lookups a vibration makes: holder class, its current activity, the vibrator service.
BridgeRef LookUpVibrator(AndroidBridge& bridge) {
    BridgeRef holder = bridge.FindClass(names::kActivityHolderClass);
    BridgeRef activity = bridge.GetStaticObjectField(holder, names::kCurrentActivityField);
    return bridge.CallObjectMethod(activity, names::kGetSystemService, names::kVibratorService);
}

TEST(DesktopAndroidBridgeTest, VibrateBecomesARumbleOfTheSameLength) {
    RecordingRumble rumble;
    DesktopAndroidBridge bridge(rumble);
    BridgeRef vibrator = LookUpVibrator(bridge);
    ASSERT_TRUE(vibrator);
    bridge.CallVoidMethod(vibrator, names::kVibrate, 500);
    bridge.CallVoidMethod(vibrator, names::kVibrate, 250);
    // The repeated length must arrive as a pulse of its own; equal neighbours are not merged.
    bridge.CallVoidMethod(vibrator, names::kVibrate, 250);
    EXPECT_THAT(rumble.pulses, ElementsAre(500ms, 250ms, 250ms));
}

TEST(DesktopAndroidBridgeTest, UnknownNamesReadAsNullAndCallsOnNullDoNothing) {
    RecordingRumble rumble;
    DesktopAndroidBridge bridge(rumble);
    // The capture starts before the lookups so that it sees the warnings they log.
    LogCapture log;
    BridgeRef holder = bridge.FindClass(names::kActivityHolderClass);
    EXPECT_FALSE(bridge.FindClass("org.example.Missing"));
    EXPECT_FALSE(bridge.GetStaticObjectField(holder, "otherField"));
    EXPECT_FALSE(bridge.GetStaticObjectField(BridgeRef{}, names::kCurrentActivityField));
    BridgeRef activity = bridge.GetStaticObjectField(holder, names::kCurrentActivityField);
    EXPECT_FALSE(bridge.CallObjectMethod(activity, names::kGetSystemService, "audio"));
    // Both names are right here, but the call is made on the class reference instead of the
    // activity, so it must still read as null.
    EXPECT_FALSE(bridge.CallObjectMethod(holder, names::kGetSystemService, names::kVibratorService));
    bridge.CallVoidMethod(BridgeRef{}, names::kVibrate, 100);
    bridge.CallVoidMethod(activity, names::kVibrate, 100);
    // This reference is valid, so the negative length is the one reason for no pulse.
    bridge.CallVoidMethod(LookUpVibrator(bridge), names::kVibrate, -5);
    EXPECT_TRUE(rumble.pulses.empty());
    EXPECT_TRUE(log.Contains("[bridge]", spdlog::level::warn));
}

struct VirtualPad {
    // SDL takes a plain function pointer, so this is static and gets its pad back through the
    // userdata pointer. Returning 0 reports success to SDL.
    static int OnRumble(void* user, Uint16 low, Uint16 high) {
        static_cast<VirtualPad*>(user)->calls.push_back({low, high});
        return 0;
    }
    std::vector<std::pair<Uint16, Uint16>> calls;
};

// SDL's virtual joystick stands in for a real pad: rumble requests reach its callback.
TEST(SdlRumbleTest, RumblesTheFirstOpenController) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    VirtualPad pad;
    SDL_VirtualJoystickDesc desc;
    // Clearing the whole struct leaves the callbacks that are not set below null.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // SDL keeps this pointer, so the pad has to live until the device is detached.
    desc.userdata = &pad;
    desc.Rumble = &VirtualPad::OnRumble;
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();

    SdlRumble().Pulse(250ms);
    EXPECT_TRUE(pad.calls.empty()) << "rumbled a controller nobody opened";

    SDL_GameController* controller = SDL_GameControllerOpen(device);
    ASSERT_NE(controller, nullptr) << SDL_GetError();
    SdlRumble().Pulse(250ms);
    // Exactly one request is expected, with both motors at the full 16-bit strength.
    EXPECT_THAT(pad.calls, ElementsAre(std::pair<Uint16, Uint16>{0xffff, 0xffff}));

    SDL_GameControllerClose(controller);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace stuntway
