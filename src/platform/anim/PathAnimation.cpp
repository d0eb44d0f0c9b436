/*
 * Turns the waypoints into a curve and hands the motion to a tween, keeping its handle to stop or
 * query the ride. Every start first drops the running tween, even if nothing new can then play.
 */
#include "platform/anim/PathAnimation.h"

#include "platform/anim/Tweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

void PathAnimation::Play() {
    Stop();
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> ups;
    if (startFromCurrentPosition) {
        points.push_back(Object().Position());
        // The ups must match the points one to one, so the current up goes in with the current
        // position.
        ups.push_back(Object().Up());
    }
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    ups.insert(ups.end(), waypointUps.begin(), waypointUps.end());
    if (waypointUps.size() != waypoints.size()) {
        if (!waypointUps.empty())
            Log().warn("path animation on '{}': {} ups for {} waypoints; keeping the world's up", Name(),
                       waypointUps.size(), waypoints.size());
        // Without waypoint ups the list may still hold the start's up, which matches no full set.
        ups.clear();
    }
    if (points.empty()) {
        Log().warn("path animation on '{}' has no waypoints; nothing plays", Name());
        return;
    }
    // The callback holds a handle, not this, since the component may be gone when the tween ends.
    const Ref<PathAnimation> self = Self<PathAnimation>();
    tween_ = Tweens::AlongCurve(Object(), PathCurve(std::move(points), false, shape), duration,
                                {.faceAlongPath = faceAlongPath, .ups = std::move(ups)})
                 .SetEase(ease)
                 .OnComplete([self] {
                     if (PathAnimation* animation = self.Get()) animation->onComplete.Invoke();
                 });
}

void PathAnimation::Stop() {
    tween_.Kill(false);
}

}  // namespace stuntway
