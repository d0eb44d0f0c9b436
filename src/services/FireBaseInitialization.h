#pragma once
// Brings up the analytics service at start-up: the dependency check, then data collection on
// for a player who agreed on the consent screen (stored "UserConsent" not 0), off otherwise.
#include "platform/engine/Component.h"
#include "platform/sdk/DependencyStatus.h"

namespace stuntway::game {

class FireBaseInitialization : public Component {
public:
    /// The analytics start-up finished successfully.
    static inline bool firebaseInitialized = false;

    void OnFirstFrame() override;
    /// Runs when the dependencies are available; decides collection from the stored consent.
    static void InitializeFirebase();

    DependencyStatus Status() const { return dependencyStatus; }

private:
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
};

}  // namespace stuntway::game
