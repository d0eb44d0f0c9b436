#pragma once
// Handles for things that can die. A `Ref<T>` reads as empty once its target is destroyed, so
// code that keeps a reference across frames never touches a dead object.
#include <memory>
#include <type_traits>

namespace stuntway {

/// Base of everything a `Ref` can point at: carries the shared "still alive" flag.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { *alive_ = false; }

    /// False from the moment the owner asked for destruction, though the memory lives on
    /// until the end of that frame.
    bool IsAlive() const { return *alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A handle that reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) alive_ = static_cast<const Lifetime*>(target)->alive_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it is destroyed (or when never set).
    T* Get() const { return (alive_ && *alive_) ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        target_ = nullptr;
        alive_.reset();
    }

    /// A handle of a derived type, empty when the target is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace stuntway
