#include "services/FireBaseInitialization.h"

#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "services/Analytics.h"

namespace stuntway::game {

void FireBaseInitialization::OnFirstFrame() {
    // The continuation may arrive after this scene is gone: the collection decision is still
    // made, only the status is not kept.
    GameAnalytics().CheckAndFixDependenciesAsync(
        [self = Self<FireBaseInitialization>()](DependencyStatus status) {
            if (self) self->dependencyStatus = status;
            if (status == DependencyStatus::Available) {
                InitializeFirebase();
            } else {
                Log().error("Could not resolve all analytics dependencies: {}", ToString(status));
            }
        });
}

void FireBaseInitialization::InitializeFirebase() {
    const bool agreed = StoredSettings::Main().GetInt("UserConsent") != 0;
    // Said on every start: below the default log level, with --verbose.
    if (agreed) Log().debug("Enabling data collection.");
    GameAnalytics().SetCollectionEnabled(agreed);
    Log().debug("Set user properties.");
    firebaseInitialized = true;
}

}  // namespace stuntway::game
