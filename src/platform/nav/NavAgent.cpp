/*
 * Drives an object along corners found on a navigation mesh. SetDestination and Warp only leave
 * requests; Step carries them out in a fixed order: place the agent on the mesh, plan the way,
 * then drive. The surface location, the corner list and the index of the next corner are shared by
 * these stages, so planning relies on a valid placement and driving on a finished plan.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/nav/NavSystem.h"

namespace stuntway {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Closer than this a corner counts as passed, and the stopping point as reached: the surface's
// heights and Detour's sliding leave the last millimetres uncertain.
constexpr float kCornerReached = 0.01f;
constexpr float kArrivalSlack = 0.02f;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

}  // namespace

NavAgent::NavAgent() {
    if (NavSystem* system = NavSystem::Find()) system->Register(*this);
}

// Arrived and the corners still describe the previous way until PlanWay runs in a later step.
void NavAgent::SetDestination(glm::vec3 point) {
    destination_ = point;
    wayWanted_ = true;
}

// Clearing placedOn_ makes the next step that has a destination read the object's position again.
// The destination itself is kept.
void NavAgent::Warp() {
    placedOn_ = nullptr;
    corners_.clear();
    currentSpeed_ = 0.0f;
    wayWanted_ = destination_.has_value();
}

// Adds the straight line to the next corner and the legs after it: 5 m to the corner and a 6 m leg
// give 11.
float NavAgent::RemainingDistance() const {
    if (nextCorner_ >= corners_.size()) return 0.0f;
    float remaining = glm::distance(location_.position, corners_[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners_.size(); ++i)
        remaining += glm::distance(corners_[i - 1], corners_[i]);
    return remaining;
}

std::optional<glm::vec3> NavAgent::SurfacePoint() const {
    if (!placedOn_) return std::nullopt;
    return location_.position;
}

void NavAgent::Step(const NavMesh* mesh, float dt) {
    // An agent with nowhere to go leaves its object where the scene put it.
    if (!destination_) return;
    if (!mesh) {
        if (!toldNoSurface_) Log().warn("[nav] {}: no walkable surface is built; it cannot drive", Name());
        toldNoSurface_ = true;
        return;
    }
    // A location belongs to the mesh it was found on, so a different mesh means placing anew. If
    // that fails, placedOn_ stays unequal and the next step tries again.
    if (placedOn_ != mesh && !Place(*mesh)) return;
    if (wayWanted_) PlanWay(*mesh);
    if (dt > 0.0f) Drive(*mesh, dt);
}

bool NavAgent::Place(const NavMesh& mesh) {
    const glm::vec3 foot = Object().Position() - kUp * baseOffset;
    const auto found = mesh.Nearest(foot);
    if (!found) {
        if (!toldNoSurface_)
            Log().warn("[nav] {}: no walkable surface near ({:.1f}, {:.1f}, {:.1f}); it cannot drive", Name(),
                       foot.x, foot.y, foot.z);
        toldNoSurface_ = true;
        return false;
    }
    location_ = *found;
    placedOn_ = &mesh;
    wayWanted_ = true;
    return true;
}

void NavAgent::PlanWay(const NavMesh& mesh) {
    wayWanted_ = false;
    arrived_ = false;
    const auto path = mesh.FindPath(location_.position, *destination_);
    corners_ = path ? path->corners : std::vector<glm::vec3>{location_.position};
    // Corner 0 is the start, so driving aims at corner 1. Without a path the lone corner puts the
    // index at the end, the remaining distance is 0, and Drive stops at once.
    nextCorner_ = corners_.size() > 1 ? 1 : corners_.size();
    pathComplete_ = path && path->complete;
    if (!pathComplete_) {
        const glm::vec3 d = *destination_;
        Log().warn("[nav] {}: the destination ({:.1f}, {:.1f}, {:.1f}) cannot be reached over the walkable "
                   "surface; it drives as far as the surface goes",
                   Name(), d.x, d.y, d.z);
    }
}

void NavAgent::Drive(const NavMesh& mesh, float dt) {
    const float remaining = RemainingDistance();
    const float braking = std::max(0.0f, remaining - stoppingDistance);
    if (arrived_ || remaining <= stoppingDistance + kArrivalSlack) {
        currentSpeed_ = 0.0f;
        arrived_ = true;
        return;
    }
    const float topSpeed = std::max(0.0f, speed);
    // This is the highest speed from which the agent can still stop in time, from v² = 2ad: at 8
    // m/s² with 4 m left it is 8 m/s.
    const float brakeSpeed = std::sqrt(2.0f * std::max(acceleration, 0.0f) * braking);
    currentSpeed_ = std::min({currentSpeed_ + acceleration * dt, topSpeed, brakeSpeed});
    // A speed that rounds the braking curve down to nothing would never arrive: creep on.
    if (topSpeed > 0.0f) currentSpeed_ = std::max(currentSpeed_, std::min(topSpeed, 0.05f));
    // Capping travel at the braking distance keeps a long step from overshooting the stopping
    // point.
    float travel = std::min(currentSpeed_ * dt, braking);
    glm::vec3 heading{0.0f};
    glm::vec3 target = location_.position;
    // One step may pass several corners: with 0.5 m to travel and a corner 0.2 m away, 0.3 m goes
    // into the next leg. The corner tolerance can take travel slightly below zero, which also ends
    // the loop.
    while (travel > 0.0f && nextCorner_ < corners_.size()) {
        const glm::vec3 corner = corners_[nextCorner_];
        const float toCorner = glm::distance(target, corner);
        if (toCorner > 0.0f) heading = (corner - target) / toCorner;
        if (toCorner <= travel + kCornerReached) {
            travel -= toCorner;
            target = corner;
            ++nextCorner_;
        } else {
            target += heading * travel;
            travel = 0.0f;
        }
    }
    const glm::vec3 before = location_.position;
    location_ = mesh.MoveAlongSurface(location_, target);
    Object().SetPosition(location_.position + kUp * baseOffset);
    // A step without horizontal movement has no heading; atan2 of two zeros would turn the object
    // towards +z.
    if (Flat(before, location_.position) > 0.0f) TurnTowards(location_.position - before, dt);
    if (RemainingDistance() <= stoppingDistance + kArrivalSlack) {
        arrived_ = true;
        currentSpeed_ = 0.0f;
    }
}

void NavAgent::TurnTowards(glm::vec3 direction, float dt) {
    SceneObject& object = Object();
    const glm::vec3 forward = object.Forward();
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(direction.x, direction.z);
    // The remainder picks the shorter way round: from 170° to -170° it gives 20°, not -340°.
    float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float limit = glm::radians(std::max(turnRate, 0.0f)) * dt;
    delta = std::clamp(delta, -limit, limit);
    // Multiplying from the left turns about the world's up axis, which keeps any existing tilt.
    object.SetRotation(glm::angleAxis(delta, kUp) * object.Rotation());
}

}  // namespace stuntway
