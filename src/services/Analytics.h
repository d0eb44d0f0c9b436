#pragma once
// The running engine's analytics service. It starts as the platform's stand-in on the engine's
// data folder; a real SDK adapter or a test replaces it with Install.
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/sdk/AnalyticsService.h"
#include "services/AnalyticsService.h"

namespace stuntway::game {

class Analytics : public EngineSystem {
public:
    static Analytics& Of(Engine& engine);
    void Install(std::unique_ptr<stuntway::AnalyticsService> service) { service_ = std::move(service); }
    stuntway::AnalyticsService& Service() { return *service_; }

private:
    std::unique_ptr<stuntway::AnalyticsService> service_;
};

/// The running engine's analytics service.
stuntway::AnalyticsService& GameAnalytics();

}  // namespace stuntway::game
