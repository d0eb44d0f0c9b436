#pragma once
#include "platform/system/AndroidBridge.h"

namespace stuntway {

class Rumble;

/// The desktop stand-in: knows the activity holder, its current activity and the vibrator
/// service, and turns "vibrate" into a rumble. Every other name is unknown and reads as null.
class DesktopAndroidBridge final : public AndroidBridge {
public:
    /// `rumble` must outlive the bridge.
    explicit DesktopAndroidBridge(Rumble& rumble) : rumble_(rumble) {}

    BridgeRef FindClass(std::string_view className) override;
    BridgeRef GetStaticObjectField(BridgeRef javaClass, std::string_view field) override;
    BridgeRef CallObjectMethod(BridgeRef object, std::string_view method, std::string_view argument) override;
    void CallVoidMethod(BridgeRef object, std::string_view method, std::int64_t argument) override;

private:
    Rumble& rumble_;
};

}  // namespace stuntway
