#pragma once
// The run-wide flags of the advertising side: whether adverts may be requested, the
// one-reward-per-video latch, and whether the consent question was answered. Set once and kept
// for the whole run, across scene changes.
#include "platform/engine/Component.h"

namespace stuntway::game {

class PluginsInitialization : public Component {
public:
    /// Adverts may be requested and shown. Never set back to false.
    static inline bool isPluginInitialized = false;
    /// Cleared when a rewarded offer asks for a video, set by the first receiver that grants.
    static inline bool isRewarded = false;
    /// The consent question was answered, whichever the answer.
    static inline bool isConsent = false;

    void OnFirstFrame() override { isPluginInitialized = true; }
    /// The advertising SDK's initialisation callback.
    void InitializationHandler();
};

}  // namespace stuntway::game
