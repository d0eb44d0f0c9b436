/*
 * Checks which calls Vibrate makes on an AndroidBridge, using a fake that writes each call down as
 * text. The tests compare that record to show that the vibrator is looked up once and then reused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "track/Vibrate.h"

namespace stuntway::game {
namespace {

// A bridge that knows the three names and records every call.
class FakeBridge final : public AndroidBridge {
public:
    std::vector<std::string> calls;
    bool hasVibrator = true;

    BridgeRef FindClass(std::string_view name) override {
        calls.push_back("FindClass " + std::string(name));
        return {1};
    }
    BridgeRef GetStaticObjectField(BridgeRef, std::string_view field) override {
        calls.push_back("GetStaticObjectField " + std::string(field));
        return {2};
    }
    BridgeRef CallObjectMethod(BridgeRef, std::string_view method, std::string_view argument) override {
        calls.push_back("CallObjectMethod " + std::string(method) + " " + std::string(argument));
        // An empty reference stands for a missing vibrator. The id 3 reappears in the expected
        // "CallVoidMethod 3", which proves that the vibrate call goes to this object.
        return hasVibrator ? BridgeRef{3} : BridgeRef{};
    }
    void CallVoidMethod(BridgeRef object, std::string_view method, std::int64_t argument) override {
        calls.push_back("CallVoidMethod " + std::to_string(object.id) + " " + std::string(method) + " " +
                        std::to_string(argument));
    }
};

class VibrateTest : public ::testing::Test {
protected:
    // Vibrate holds the bridge beyond a single test. This body runs before the bridge member is
    // destroyed, so no dangling pointer is left behind.
    ~VibrateTest() override { Vibrate::UseBridge(nullptr); }
    FakeBridge bridge;
};

TEST_F(VibrateTest, TheFirstRequestLooksUpTheVibratorAndLaterOnesOnlyVibrate) {
    Vibrate::UseBridge(&bridge);
    Vibrate::PerformeVibration(250);
    Vibrate::PerformeVibration(250);
    Vibrate::PerformeVibration(500);
    const std::vector<std::string> expected = {
        "FindClass org.stuntway.platform.ActivityHolder",
        "GetStaticObjectField currentActivity",
        "CallObjectMethod getSystemService vibrator",
        "CallVoidMethod 3 vibrate 250",
        "CallVoidMethod 3 vibrate 250",
        "CallVoidMethod 3 vibrate 500",
    };
    EXPECT_EQ(bridge.calls, expected);
}

TEST_F(VibrateTest, WithoutABridgeOrAVibratorARequestDoesNothing) {
    Vibrate::PerformeVibration(250);
    bridge.hasVibrator = false;
    Vibrate::UseBridge(&bridge);
    Vibrate::PerformeVibration(250);
    Vibrate::PerformeVibration(250);
    // These are the three lookup calls of the first request after UseBridge. The next request adds
    // none, so a failed lookup isn't repeated.
    EXPECT_EQ(bridge.calls.size(), 3u);
}

}  // namespace
}  // namespace stuntway::game
