#pragma once
// The narrow slice of a Java bridge the game uses: look up a class, read a static object field,
// call a method with a string or a 64-bit integer argument. On Android a JNI adapter implements
// it; the desktop has a stand-in.
#include <cstdint>
#include <string_view>

namespace stuntway {

/// A class or object on the far side of the bridge; the default value is null.
struct BridgeRef {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(BridgeRef, BridgeRef) = default;
};

/// Names shared by the game and every bridge implementation.
namespace bridge_names {
/// The class that holds the app's current activity.
inline constexpr std::string_view kActivityHolderClass = "org.stuntway.platform.ActivityHolder";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";
inline constexpr std::string_view kGetSystemService = "getSystemService";
inline constexpr std::string_view kVibratorService = "vibrator";
inline constexpr std::string_view kVibrate = "vibrate";
}  // namespace bridge_names

/// Main thread only. A lookup that fails gives a null reference (and a log line); calls on a
/// null reference are misuse, logged and ignored.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual BridgeRef FindClass(std::string_view className) = 0;
    virtual BridgeRef GetStaticObjectField(BridgeRef javaClass, std::string_view field) = 0;
    virtual BridgeRef CallObjectMethod(BridgeRef object, std::string_view method,
                                       std::string_view argument) = 0;
    virtual void CallVoidMethod(BridgeRef object, std::string_view method, std::int64_t argument) = 0;
};

}  // namespace stuntway
