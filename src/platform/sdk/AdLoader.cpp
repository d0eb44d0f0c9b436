/*
 * Queues simulated advert loads and settles them when the clock passed to Advance reaches their
 * due time. Start only records a load, with any failure already known; Advance takes out the due
 * ones, decides the others and calls back. The fill sequence position and the generator are shared
 * by all loads, so outcomes depend on the order in which loads fall due.
 */
#include "platform/sdk/AdLoader.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace stuntway {

AdLoader::AdLoader(const StandInAdSettings& settings, ReachabilitySource reachability)
    : settings_(settings), reachability_(std::move(reachability)), random_(settings.seed) {
    if (!reachability_) Log().error("ads: the stand-in network has no reachability source; loads will fail");
}

void AdLoader::Restart() {
    sequenceIndex_ = 0;
    random_.seed(settings_.seed);
}

bool AdLoader::Reachable() const {
    return reachability_ && reachability_() != NetworkReachability::NotReachable;
}

void AdLoader::Start(const std::string& unitId, double now, std::weak_ptr<const void> owner, Done done) {
    Load load{
        .dueAt = now + settings_.loadLatencySeconds, .owner = std::move(owner), .done = std::move(done)};
    if (unitId.empty()) {
        Log().warn("ads: load without a unit id");
        load.earlyFailure = kNoUnit;
    } else if (!Reachable()) {
        load.earlyFailure = kNotReachable;
    }
    // A failure known at once still arrives later, never inside the caller's own call.
    if (load.earlyFailure) load.dueAt = now;
    pending_.push_back(std::move(load));
}

std::optional<std::string> AdLoader::Decide() {
    // The network check comes first, then the forced failure; neither uses up a sequence entry or
    // a random number.
    if (!Reachable()) return kNotReachable;
    if (settings_.forcedFailure) return settings_.forcedFailure;
    bool filled = false;
    if (sequenceIndex_ < settings_.fillSequence.size()) {
        filled = settings_.fillSequence[sequenceIndex_++];
    } else {
        // Reached once the sequence is used up. The draw starts at 0 and the comparison is strict,
        // so a rate of 0 fills nothing.
        filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
    }
    if (filled) return std::nullopt;
    return kNoFill;
}

void AdLoader::Advance(double now) {
    // Callers may start loads from their outcomes, so the due ones leave the list first.
    std::vector<Load> due;
    // Loads still waiting move to the front, and both groups keep their starting order. A load due
    // exactly at `now` counts as due.
    auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                          [now](const Load& load) { return load.dueAt > now; });
    std::move(firstDue, pending_.end(), std::back_inserter(due));
    pending_.erase(firstDue, pending_.end());
    for (auto& load : due) {
        // Skipped before the decision, so an abandoned load takes no sequence entry.
        if (load.owner.expired()) continue;
        const auto failure = load.earlyFailure ? load.earlyFailure : Decide();
        load.done(failure);
    }
}

}  // namespace stuntway
