#pragma once
// The stand-in network's loads: each one waits its latency in real time, then is filled or
// fails. The outcome is decided when the wait ends, so a network that drops meanwhile fails the
// load. Outcomes are handed to their callers from Advance, on the main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/ReachabilitySource.h"
#include "platform/sdk/StandInAdSettings.h"

namespace stuntway {

class AdLoader {
public:
    /// Receives nothing for a filled load, else the failure's message.
    using Done = std::function<void(const std::optional<std::string>& failure)>;

    static constexpr const char* kNotReachable = "network not reachable";
    static constexpr const char* kNoFill = "no fill";
    static constexpr const char* kNoUnit = "no advert unit id";

    /// `settings` must outlive the loader.
    AdLoader(const StandInAdSettings& settings, ReachabilitySource reachability);

    /// Starts a load at real time `now`; `done` is dropped when `owner` has expired by then.
    void Start(const std::string& unitId, double now, std::weak_ptr<const void> owner, Done done);
    /// Finishes every load due at real time `now`.
    void Advance(double now);
    std::size_t Pending() const { return pending_.size(); }
    /// Starts the fill sequence and the generator over (after new settings).
    void Restart();

private:
    struct Load {
        double dueAt = 0.0;
        std::weak_ptr<const void> owner;
        Done done;
        /// Known when the load starts (no unit, no network), else decided when it is due.
        std::optional<std::string> earlyFailure;
    };

    bool Reachable() const;
    std::optional<std::string> Decide();

    const StandInAdSettings& settings_;
    ReachabilitySource reachability_;
    std::vector<Load> pending_;
    std::size_t sequenceIndex_ = 0;
    std::mt19937 random_;
};

}  // namespace stuntway
