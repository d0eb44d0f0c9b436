/*
 * Answers the game's bridge calls with three fixed references and forwards a vibration to the
 * rumble. Callers walk a chain: FindClass gives the activity holder, its static field gives the
 * activity, and getSystemService on that gives the vibrator. A step that does not match logs a
 * warning and returns null, which matches nothing in the next step either.
 */
#include "platform/system/DesktopAndroidBridge.h"

#include <chrono>

#include "platform/engine/Log.h"
#include "platform/system/Rumble.h"

namespace stuntway {

namespace {

// The ids start at 1 because 0 is the null reference.
constexpr BridgeRef kActivityHolder{1};
constexpr BridgeRef kActivity{2};
constexpr BridgeRef kVibrator{3};

}  // namespace

BridgeRef DesktopAndroidBridge::FindClass(std::string_view className) {
    if (className == bridge_names::kActivityHolderClass) return kActivityHolder;
    Log().warn("[bridge] no class '{}' on the desktop", className);
    return {};
}

BridgeRef DesktopAndroidBridge::GetStaticObjectField(BridgeRef javaClass, std::string_view field) {
    if (javaClass == kActivityHolder && field == bridge_names::kCurrentActivityField) {
        return kActivity;
    }
    Log().warn("[bridge] no static field '{}' on object {}", field, javaClass.id);
    return {};
}

BridgeRef DesktopAndroidBridge::CallObjectMethod(BridgeRef object, std::string_view method,
                                                 std::string_view argument) {
    if (object == kActivity && method == bridge_names::kGetSystemService &&
        argument == bridge_names::kVibratorService) {
        return kVibrator;
    }
    Log().warn("[bridge] no method '{}(\"{}\")' on object {}", method, argument, object.id);
    return {};
}

void DesktopAndroidBridge::CallVoidMethod(BridgeRef object, std::string_view method, std::int64_t argument) {
    // Both the object and the method must match, so "vibrate" on the activity is refused.
    if (object != kVibrator || method != bridge_names::kVibrate) {
        Log().warn("[bridge] no method '{}({})' on object {}", method, argument, object.id);
        return;
    }
    // Zero passes this test and reaches Pulse as 0 ms.
    if (argument < 0) {
        Log().warn("[bridge] vibrate with a negative duration ({} ms) ignored", argument);
        return;
    }
    rumble_.Pulse(std::chrono::milliseconds{argument});
}

}  // namespace stuntway
