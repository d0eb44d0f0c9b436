#pragma once
// An event list bound in a scene (a button's click, an animation's end): persistent listeners
// set by the scene builder, plus listeners added at run time. Removing "all listeners" at run
// time removes only the run-time ones, as the builder's wiring is part of the scene.
#include <functional>
#include <vector>

namespace stuntway {

template <class... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Wiring done by the scene builder; survives RemoveAllListeners.
    void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
    void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
    void RemoveAllListeners() { runtime_.clear(); }

    void Invoke(Args... args) const {
        const auto persistent = persistent_;
        const auto runtime = runtime_;
        for (const auto& listener : persistent) listener(args...);
        for (const auto& listener : runtime) listener(args...);
    }

    std::size_t PersistentCount() const { return persistent_.size(); }
    std::size_t RuntimeCount() const { return runtime_.size(); }

private:
    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace stuntway
