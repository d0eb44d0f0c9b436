#pragma once
// Values keyed at times, sampled at any time: held before the first key and after the last.
// Numbers and vectors are interpolated linearly between keys; every other type (bool, text)
// holds the value of the last key passed.
#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

template <class T>
struct Keyframe {
    float time;
    T value;
};

template <class T>
inline constexpr bool kInterpolatedKeys = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                          std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <class T>
class Keyframes {
public:
    Keyframes() = default;
    Keyframes(std::initializer_list<Keyframe<T>> keys) : Keyframes(std::vector<Keyframe<T>>(keys)) {}
    explicit Keyframes(std::vector<Keyframe<T>> keys) : keys_(std::move(keys)) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }

    bool Empty() const { return keys_.empty(); }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// Calling it on an empty set is a bug.
    T Sample(float time) const {
        const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                            [](float t, const Keyframe<T>& k) { return t < k.time; });
        if (after == keys_.begin()) return keys_.front().value;
        const auto before = after - 1;
        if (after == keys_.end()) return before->value;
        if constexpr (kInterpolatedKeys<T>) {
            const float f = (time - before->time) / (after->time - before->time);
            return before->value + (after->value - before->value) * f;
        } else {
            return before->value;
        }
    }

private:
    std::vector<Keyframe<T>> keys_;
};

}  // namespace stuntway
