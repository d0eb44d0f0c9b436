#include "track/Vibrate.h"

namespace stuntway::game {

void Vibrate::UseBridge(AndroidBridge* bridge) {
    bridge_ = bridge;
    initialised_ = false;
    activityHolder = {};
    currentActivity = {};
    vibrator = {};
}

void Vibrate::Initialise() {
    initialised_ = true;
    activityHolder = bridge_->FindClass(bridge_names::kActivityHolderClass);
    currentActivity = bridge_->GetStaticObjectField(activityHolder, bridge_names::kCurrentActivityField);
    vibrator = bridge_->CallObjectMethod(currentActivity, bridge_names::kGetSystemService,
                                         bridge_names::kVibratorService);
}

void Vibrate::PerformeVibration(std::int64_t milliseconds) {
    if (!bridge_) return;
    if (!initialised_) Initialise();
    // A failed lookup was logged by the bridge; the request is then dropped rather than sent
    // to a null object.
    if (vibrator) bridge_->CallVoidMethod(vibrator, bridge_names::kVibrate, milliseconds);
}

}  // namespace stuntway::game
