#pragma once
// Moves its own object along a list of waypoints over a duration, in scaled time. The ride
// starts from where the object is (unless startFromCurrentPosition is off), passes through
// every waypoint and ends exactly on the last one; then onComplete is invoked.
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/Easing.h"
#include "platform/anim/PathCurve.h"
#include "platform/anim/TweenHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneEvent.h"

namespace stuntway {

class PathAnimation : public Component {
public:
    /// World positions.
    std::vector<glm::vec3> waypoints;
    /// The object's up at each waypoint, blended in between, so that a ride can roll the
    /// object through a loop or a corkscrew; empty keeps the world's up where it can.
    std::vector<glm::vec3> waypointUps;
    /// Seconds of scaled time.
    float duration = 1.0f;
    /// A ride keeps its pace unless the scene asks for another curve.
    Ease ease = Ease::Linear;
    PathShape shape = PathShape::CatmullRom;
    bool faceAlongPath = true;
    bool startFromCurrentPosition = true;
    SceneEvent<> onComplete;

    /// Starts the ride from its beginning; a ride already running is dropped first.
    void Play();
    /// Ends the ride where the object is, without onComplete.
    void Stop();
    bool IsPlaying() const { return tween_.IsActive(); }
    float Duration() const { return duration; }

private:
    TweenHandle tween_;
};

}  // namespace stuntway
