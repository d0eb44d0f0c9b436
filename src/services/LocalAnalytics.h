#pragma once
// Analytics kept on this machine: while collection is on, every event is appended as one line
// {"time":"<UTC time>","event":"<name>"} to analytics/events.jsonl in the data folder.
// Collection starts off, so nothing is recorded before the start-up has read the consent.
#include <filesystem>

#include "services/AnalyticsService.h"

namespace stuntway::game {

struct LocalAnalyticsSettings {
    /// The data folder; empty records nothing (an engine without a data folder).
    std::filesystem::path dataFolder;
    /// What the dependency check reports (tests set other results).
    DependencyStatus checkResult = DependencyStatus::Available;
};

class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(LocalAnalyticsSettings settings) : settings_(std::move(settings)) {}

    void CheckAndFixDependenciesAsync(CheckDone done) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(std::string_view name) override;

    bool CollectionEnabled() const { return collecting_; }
    std::filesystem::path EventFile() const;

private:
    LocalAnalyticsSettings settings_;
    bool collecting_ = false;
};

}  // namespace stuntway::game
