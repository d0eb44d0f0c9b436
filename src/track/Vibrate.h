#pragma once
// Makes the phone vibrate through the Android bridge. On the desktop the bridge's stand-in
// turns it into a gamepad rumble; with no bridge installed a request does nothing.
#include <cstdint>

#include "platform/system/AndroidBridge.h"

namespace stuntway::game {

class Vibrate {
public:
    /// Asks the system vibrator for `milliseconds` of vibration.
    static void PerformeVibration(std::int64_t milliseconds);

    /// The bridge the program runs with (the app installs it; tests install a fake). The three
    /// references are looked up again on the next request. nullptr: stand-by.
    static void UseBridge(AndroidBridge* bridge);

private:
    static void Initialise();

    static inline AndroidBridge* bridge_ = nullptr;
    static inline bool initialised_ = false;
    static inline BridgeRef activityHolder;
    static inline BridgeRef currentActivity;
    static inline BridgeRef vibrator;
};

}  // namespace stuntway::game
