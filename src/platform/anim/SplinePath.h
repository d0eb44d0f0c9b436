#pragma once
// A spline path in the scene: control points given as a list in this object's local space, or,
// when the list is empty, by the positions of this object's children in child order. Queries
// are in world space and follow the control points when they move.
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/PathCurve.h"
#include "platform/engine/Component.h"

namespace stuntway {

class SplineFollower;

class SplinePath : public Component {
public:
    /// Control points in this object's local space; empty means "the children".
    std::vector<glm::vec3> points;
    /// A closed path runs back from the last point to the first; percentages wrap.
    bool closed = false;
    PathShape shape = PathShape::CatmullRom;

    /// The world position at `percentage` of the length (0 the first point, 1 the last).
    glm::vec3 PositionAt(float percentage) const;
    /// The world direction of travel at `percentage`, a unit vector.
    glm::vec3 DirectionAt(float percentage) const;
    float Length() const;
    /// The world-space curve, rebuilt when a control point has moved.
    const PathCurve& Curve() const;

    /// The first follower component on this object, or nullptr.
    SplineFollower* FirstFollower() const;

private:
    std::vector<glm::vec3> WorldControlPoints() const;

    mutable PathCurve curve_;
};

}  // namespace stuntway
