#include "services/Analytics.h"

#include "platform/sdk/StandInAnalytics.h"

namespace stuntway::game {

Analytics& Analytics::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<Analytics>()) return *existing;
    auto& analytics = engine.AddSystem<Analytics>();
    analytics.Install(std::make_unique<StandInAnalytics>(
        StandInAnalyticsSettings{.dataFolder = engine.Config().dataDir}, engine.Queue()));
    return analytics;
}

stuntway::AnalyticsService& GameAnalytics() {
    return Analytics::Of(Engine::Current()).Service();
}

}  // namespace stuntway::game
