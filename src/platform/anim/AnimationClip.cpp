/*
 * Keeps timed property tracks and events for an animator to play. Typed tracks wrap a setter and
 * its keys into a plain function of clip time and push the end time outwards; sampling runs them
 * in the order added, so a later track overrides an earlier one on the same property.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

AnimationClip::AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

float AnimationClip::Length() const {
    // A negative length means unset, so a set length of 0 still counts.
    return length_ >= 0.0f ? length_ : end_;
}

void AnimationClip::AddTrack(Track track) {
    // A plain function carries no end time, so it leaves the clip's length alone.
    if (track) tracks_.push_back(std::move(track));
}

void AnimationClip::AddScaleTrack(SceneObject& object, Keyframes<glm::vec3> keys) {
    const Ref<SceneObject> target(object);
    AddTrack<glm::vec3>(
        [target](const glm::vec3& scale) {
            if (SceneObject* o = target.Get()) o->SetLocalScale(scale);
        },
        std::move(keys));
}

void AnimationClip::AddActiveTrack(SceneObject& object, Keyframes<bool> keys) {
    const Ref<SceneObject> target(object);
    AddTrack<bool>(
        [target](const bool& active) {
            if (SceneObject* o = target.Get()) o->SetActive(active);
        },
        std::move(keys));
}

SceneEvent<>& AnimationClip::AddEvent(float time) {
    end_ = std::max(end_, time);
    return events_.emplace_back(ClipEvent{time, {}}).event;
}

std::vector<std::size_t> AnimationClip::EventsBetween(double after, double upTo) const {
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const double t = events_[i].time;
        // An event at 1 s fires when a step ends at 0.9999999; the next window starts past it, so
        // it does not repeat.
        if (t > after + kClipTimeTolerance && t <= upTo + kClipTimeTolerance) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(),
                     [this](std::size_t a, std::size_t b) { return events_[a].time < events_[b].time; });
    return due;
}

void AnimationClip::Sample(float time) const {
    for (const Track& track : tracks_) track(time);
}

}  // namespace stuntway
