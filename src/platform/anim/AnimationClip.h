#pragma once
// A clip: property tracks sampled at the clip time, and events at given times. A track is any
// function of the clip time; typed helpers key local scale, active flags or any value set
// through a setter (a colour, a text). Tracks on objects hold handles: a destroyed object's
// track does nothing.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/Keyframes.h"
#include "platform/engine/SceneEvent.h"

namespace stuntway {

class SceneObject;

/// Summed frame deltas fall short of round times by rounding; clip times this close count as
/// reached. Far below one frame.
inline constexpr double kClipTimeTolerance = 1e-6;

class AnimationClip {
public:
    using Track = std::function<void(float time)>;

    explicit AnimationClip(std::string name, bool loop = false);

    const std::string& Name() const { return name_; }
    bool Loops() const { return loop_; }
    /// The set length, else the latest key or event time.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    void AddTrack(Track track);
    template <class T>
    void AddTrack(std::function<void(const T&)> setter, Keyframes<T> keys) {
        end_ = std::max(end_, keys.EndTime());
        if (keys.Empty() || !setter) return;
        tracks_.push_back(
            [setter = std::move(setter), keys = std::move(keys)](float time) { setter(keys.Sample(time)); });
    }
    void AddScaleTrack(SceneObject& object, Keyframes<glm::vec3> keys);
    void AddActiveTrack(SceneObject& object, Keyframes<bool> keys);

    /// An event at `time`; the scene wires its listeners. The reference stays valid while the
    /// clip stays where it is: wire it before Animator::AddClip, or on the clip AddClip returns.
    SceneEvent<>& AddEvent(float time);
    std::size_t EventCount() const { return events_.size(); }
    /// Events in the order they were added.
    SceneEvent<>& EventAt(std::size_t index) { return events_.at(index).event; }

    /// Indices of the events with `after` < time <= `upTo`, earliest first. Both bounds allow
    /// for the rounding of summed frame deltas, so an event at 1 s fires in the frame in which
    /// 1 s has passed, and the windows of successive steps never overlap.
    std::vector<std::size_t> EventsBetween(double after, double upTo) const;

    /// Applies every track at `time`.
    void Sample(float time) const;

private:
    struct ClipEvent {
        float time;
        SceneEvent<> event;
    };

    std::string name_;
    bool loop_;
    float length_ = -1.0f;
    float end_ = 0.0f;
    std::vector<Track> tracks_;
    std::deque<ClipEvent> events_;
};

}  // namespace stuntway
