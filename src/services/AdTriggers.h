#pragma once
// Scene objects that drive adverts without code: each does one thing at one moment of its
// object's life, and nothing while no advertising controller exists.
#include "platform/engine/Component.h"

namespace stuntway::game {

/// Shows an interstitial when its object is activated.
class ShowAds : public Component {
public:
    bool ShowOnEnable = true;

    void OnActivate() override;
};

/// Shows the top banner half a second of game time after its object's first frame.
class showBanner : public Component {
public:
    static constexpr float kDelaySeconds = 0.5f;

    void OnFirstFrame() override;

private:
    Routine ShowAfterDelay();
};

/// Shows the medium rectangle while its object is active.
class ShowRectangularBanner : public Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace stuntway::game
