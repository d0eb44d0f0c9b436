#pragma once
// Moves its object along the walkable surface to a destination. Its enabled flag switches it on
// and off; while off it does nothing and keeps its way. Each step it speeds up towards `speed`
// at `acceleration`, brakes so as to stop `stoppingDistance` short of the destination, follows
// the surface's height and turns its object's heading (about the world's up axis only, so a
// tilt given by other code stays) towards where it drives. A way that cannot reach the
// destination, or an agent placed where there is no surface, is logged, never silent.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/nav/NavMesh.h"

namespace stuntway {

class NavAgent : public Component {
public:
    /// Registers with the running engine's nav system (or with the one added later).
    NavAgent();

    float speed = 10.0f;             ///< top speed, m/s; lowering it below the current speed takes effect at once
    float acceleration = 8.0f;       ///< m/s², also used to brake for the destination
    float stoppingDistance = 0.5f;   ///< metres short of the destination where it stops
    float turnRate = 180.0f;         ///< degrees of heading per second
    float baseOffset = 0.0f;         ///< height of the object above its point on the surface

    /// Asks for a way to `point`; it is found on the agent's next step.
    void SetDestination(glm::vec3 point);
    /// Forgets the way and puts the agent anew where its object stands, on its next step.
    void Warp();

    const std::optional<glm::vec3>& Destination() const { return destination_; }
    /// True once it has stopped at the destination (or at the end of an incomplete way).
    bool Arrived() const { return arrived_; }
    /// False when the last way found ends short of the destination.
    bool PathComplete() const { return pathComplete_; }
    float CurrentSpeed() const { return currentSpeed_; }
    /// Metres left along the way; 0 without one.
    float RemainingDistance() const;
    /// The agent's point on the surface (the object stands `baseOffset` above it).
    std::optional<glm::vec3> SurfacePoint() const;
    const std::vector<glm::vec3>& Corners() const { return corners_; }

    /// One step of `dt` seconds on `mesh` (nullptr: no surface yet). Called by the nav system.
    void Step(const NavMesh* mesh, float dt);

private:
    bool Place(const NavMesh& mesh);
    void PlanWay(const NavMesh& mesh);
    void Drive(const NavMesh& mesh, float dt);
    void TurnTowards(glm::vec3 direction, float dt);

    std::optional<glm::vec3> destination_;
    bool wayWanted_ = false;
    const NavMesh* placedOn_ = nullptr;
    NavLocation location_;
    std::vector<glm::vec3> corners_;
    std::size_t nextCorner_ = 0;
    float currentSpeed_ = 0.0f;
    bool arrived_ = false;
    bool pathComplete_ = true;
    bool toldNoSurface_ = false;
};

}  // namespace stuntway
