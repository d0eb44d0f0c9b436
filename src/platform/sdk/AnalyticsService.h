#pragma once
// The analytics service as the game reaches it: a dependency check whose result comes back on
// the main thread, data collection on or off, and events logged by name. A real SDK's adapter
// or the stand-in implements it.
#include <functional>
#include <string_view>

#include "platform/sdk/DependencyStatus.h"

namespace stuntway {

class AnalyticsService {
public:
    using Continuation = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;
    /// Checks, and where it can repairs, what the service needs, off the main thread; `done`
    /// runs later on the main thread, through the main-thread queue, with the result.
    virtual void CheckAndFixDependenciesAsync(Continuation done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    /// Hands an event to the service, which records it only while collection is on.
    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace stuntway
