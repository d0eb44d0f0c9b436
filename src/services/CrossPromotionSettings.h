#pragma once
// The two addresses of the cross-promotion bundle, for the running engine: the program sets
// them from its command line, tests point them at a local server.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "services/GameAddresses.h"

namespace stuntway::game {

class CrossPromotionSettings : public EngineSystem {
public:
    /// The engine's settings, made with the shipped ones on first use.
    static CrossPromotionSettings& Of(Engine& engine) {
        if (auto* settings = engine.GetSystem<CrossPromotionSettings>()) return *settings;
        return engine.AddSystem<CrossPromotionSettings>();
    }

    /// Empty until the maker serves bundles: --promotion-host names one.
    std::string contentHost;
    std::string appDetailsAddress{addresses::kAppDetails};
};

}  // namespace stuntway::game
