#pragma once
// The running engine's analytics service. It starts as LocalAnalytics on the engine's data
// folder; the sdk stand-in or a real adapter replaces it with Install.
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "services/AnalyticsService.h"

namespace stuntway::game {

class Analytics : public EngineSystem {
public:
    static Analytics& Of(Engine& engine);
    void Install(std::unique_ptr<AnalyticsService> service) { service_ = std::move(service); }
    AnalyticsService& Service() { return *service_; }

private:
    std::unique_ptr<AnalyticsService> service_;
};

/// The running engine's analytics service.
AnalyticsService& GameAnalytics();

}  // namespace stuntway::game
