#pragma once
// Analytics kept on this machine. While collection is on, every event is appended as one line
// {"time":<unix seconds>,"event":"<name>"} to analytics/events.jsonl in the data folder; while
// it is off (and it starts off, so nothing is kept before the consent is read) events are
// dropped. The file is capped: an event that would take it past the cap first moves it to
// events.jsonl.1 (replacing the older one), so at most two files' worth is ever kept. The
// dependency check runs on a worker thread: it makes the analytics folder (the
// "fix") and reports the configured result, or UnavailableMissing when the folder cannot be
// made.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/sdk/AnalyticsService.h"

namespace stuntway {

struct StandInAnalyticsSettings {
    /// The data folder; empty records nothing.
    std::filesystem::path dataFolder;
    /// What a check reports when the analytics folder is in place (tests set other results).
    DependencyStatus checkResult = DependencyStatus::Available;
    /// Seconds since the Unix epoch; empty reads the system clock (tests fix it).
    std::function<double()> unixClock;
    /// The most bytes events.jsonl grows to before it is rotated: about ten thousand events.
    std::uintmax_t maxFileBytes = 1u << 20;
};

class StandInAnalytics final : public AnalyticsService {
public:
    /// `queue` receives the continuations and must outlive every check.
    StandInAnalytics(StandInAnalyticsSettings settings, MainThreadQueue& queue);
    /// Waits for a check under way.
    ~StandInAnalytics() override;
    StandInAnalytics(const StandInAnalytics&) = delete;
    StandInAnalytics& operator=(const StandInAnalytics&) = delete;

    void CheckAndFixDependenciesAsync(Continuation done) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(std::string_view name) override;

    /// Blocks until a check under way has posted its result (tests, shut-down).
    void WaitForCheck();

    bool CollectionEnabled() const { return collecting_; }
    /// Empty when there is no data folder.
    std::filesystem::path EventFile() const;

private:
    double Now() const;
    void RotateIfFull(const std::filesystem::path& file, std::size_t adding) const;

    StandInAnalyticsSettings settings_;
    MainThreadQueue& queue_;
    std::thread worker_;
    bool collecting_ = false;
};

}  // namespace stuntway
