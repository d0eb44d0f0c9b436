#pragma once
// Starting tweens on the running engine's anim system. Every tween runs in scaled time with
// the default easing unless its handle says otherwise. A tween whose setter reaches into a
// component should be bound to that component's object (TweenHandle::BindTo), so that it dies
// with it; tweens that move an object are bound to that object already. Without an anim system
// the tween is not started: the call is logged and an empty handle returned. A tween bound to
// no object ends, without completing, when another scene is activated; bind tweens that must
// outlive a scene change to a persistent object.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/PathCurve.h"
#include "platform/anim/TweenHandle.h"

namespace stuntway {

class SceneObject;
class SplinePath;

struct PathTweenOptions {
    float from = 0.0f;
    float to = 1.0f;
    /// Turn the object's forward axis along the direction of travel.
    bool faceAlongPath = true;
    /// Along a curve of its own: the object's up at each of the curve's points, blended in
    /// between (a loop or a corkscrew turns the object over). Empty keeps the world's up.
    std::vector<glm::vec3> ups;
};

class Tweens {
public:
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
    /// Rounds to the nearest integer on the way; lands exactly on `to`.
    static TweenHandle Int(int from, int to, float duration, std::function<void(int)> setter);
    static TweenHandle Vector(glm::vec3 from, glm::vec3 to, float duration,
                              std::function<void(glm::vec3)> setter);
    static TweenHandle Colour(glm::vec4 from, glm::vec4 to, float duration,
                              std::function<void(glm::vec4)> setter);
    /// From the object's local scale when the tween starts (after any delay) to `to`.
    static TweenHandle LocalScale(SceneObject& object, glm::vec3 to, float duration);
    /// Moves the object along the path between two percentages; the path may move meanwhile.
    /// Killed when the path is destroyed.
    static TweenHandle AlongPath(SceneObject& object, const SplinePath& path, float duration,
                                 PathTweenOptions options = {});
    /// Moves the object along a curve of its own (a waypoint list).
    static TweenHandle AlongCurve(SceneObject& object, PathCurve curve, float duration,
                                  PathTweenOptions options = {});
    /// Any other property: `apply` receives the eased progress 0..1 (beyond it for back and
    /// elastic curves).
    static TweenHandle Custom(float duration, std::function<void(float)> apply);
};

}  // namespace stuntway
