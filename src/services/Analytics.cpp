#include "services/Analytics.h"

#include "services/LocalAnalytics.h"

namespace stuntway::game {

Analytics& Analytics::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<Analytics>()) return *existing;
    auto& analytics = engine.AddSystem<Analytics>();
    analytics.Install(
        std::make_unique<LocalAnalytics>(LocalAnalyticsSettings{.dataFolder = engine.Config().dataDir}));
    return analytics;
}

AnalyticsService& GameAnalytics() {
    return Analytics::Of(Engine::Current()).Service();
}

}  // namespace stuntway::game
