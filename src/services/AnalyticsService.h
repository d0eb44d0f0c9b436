#pragma once
// The analytics service as the game uses it: a dependency check with a main-thread
// continuation, data collection on or off, and events logged by name. A real SDK adapter or the
// sdk stand-in implements it; LocalAnalytics is the built-in implementation.
#include <functional>
#include <string_view>

namespace stuntway::game {

/// Result of the dependency check, in the SDK's terms.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsService {
public:
    using CheckDone = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;
    /// Checks, and where possible repairs, the service's dependencies; `done` runs later on the
    /// main thread (through the main-thread queue) with the result.
    virtual void CheckAndFixDependenciesAsync(CheckDone done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    /// Hands an event to the service, which records it only while collection is on.
    virtual void LogEvent(std::string_view name) = 0;
};

}  // namespace stuntway::game
