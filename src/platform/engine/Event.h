#pragma once
// Static multicast events. Subscribing returns a move-only token that unsubscribes when it is
// released or destroyed; components keep it and release it on deactivation. Raising calls the
// subscribers registered when raising began, in registration order; one that unsubscribes
// during the raise is not called after that.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace stuntway {

/// Releases a subscription when it goes out of scope.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
    Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Release(); }

    void Release() {
        if (release_) std::exchange(release_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(release_); }

private:
    std::function<void()> release_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        entries_->push_back(entry);
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = entries_;
        return Subscription([list, entry] {
            entry->subscribed = false;
            if (auto entries = list.lock()) std::erase(*entries, entry);
        });
    }

    void Raise(Args... args) const {
        const auto snapshot = *entries_;
        for (const auto& entry : snapshot) {
            if (entry->subscribed) entry->handler(args...);
        }
    }

    bool HasSubscribers() const { return !entries_->empty(); }
    std::size_t SubscriberCount() const { return entries_->size(); }

private:
    struct Entry {
        Handler handler;
        bool subscribed;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> entries_ =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace stuntway
