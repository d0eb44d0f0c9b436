#pragma once
// Hides its own object a moment after it is shown: a flash, a short notice.
#include "platform/engine/Component.h"

namespace stuntway::game {

class AutoHide : public Component {
public:
    /// Seconds of scaled time from activation to hiding.
    float delay = 0.5f;

    void OnActivate() override;
    void HideYourSelf();
};

}  // namespace stuntway::game
