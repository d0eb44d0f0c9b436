/*
 * Answers position, direction and length queries in world space from one cached curve. Each query
 * goes through Curve(), which gathers the control points afresh and rebuilds the cache only if
 * they, the closed flag or the shape differ from it.
 */
#include "platform/anim/SplinePath.h"

#include "platform/anim/SplineFollower.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

std::vector<glm::vec3> SplinePath::WorldControlPoints() const {
    std::vector<glm::vec3> world;
    if (!points.empty()) {
        const glm::mat4 toWorld = Object().WorldMatrix();
        world.reserve(points.size());
        // The w of 1 lets the matrix's translation act on the point.
        for (const glm::vec3& p : points) world.emplace_back(toWorld * glm::vec4(p, 1.0f));
        return world;
    }
    world.reserve(Object().ChildCount());
    for (const SceneObject* child : Object().Children()) world.push_back(child->Position());
    return world;
}

const PathCurve& SplinePath::Curve() const {
    std::vector<glm::vec3> world = WorldControlPoints();
    // The comparison is exact, so the slightest movement rebuilds the curve behind references
    // handed out earlier.
    if (world != curve_.Points() || closed != curve_.Closed() || shape != curve_.Shape()) {
        curve_ = PathCurve(std::move(world), closed, shape);
    }
    return curve_;
}

glm::vec3 SplinePath::PositionAt(float percentage) const {
    return Curve().Position(percentage);
}

glm::vec3 SplinePath::DirectionAt(float percentage) const {
    return Curve().Direction(percentage);
}

float SplinePath::Length() const {
    return Curve().Length();
}

SplineFollower* SplinePath::FirstFollower() const {
    return Object().GetComponent<SplineFollower>();
}

}  // namespace stuntway
