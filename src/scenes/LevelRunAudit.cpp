/*
 * Checks a run frame by frame and gathers the findings in a report owned by the caller, which must
 * outlive the audit. Game and jump events switch the racing and jump flags, and OnRender reads
 * them to decide which checks run. The sight check covers all racing frames, the framing check
 * only rides, and the held-by-AI timer only the time between rides. A check that finds no car,
 * camera or box it needs leaves its counters alone, except that the held timer drops to zero.
 */
#include "scenes/LevelRunAudit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <spdlog/fmt/fmt.h>

#include "core/GameManager.h"
#include "platform/anim/PathAnimation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "track/CustomVehicleAI.h"
#include "track/ScriptedSectionShapes.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

// Two cars touch when their boxes are this close (centre to centre, beyond their half-lengths).
constexpr float kTouchMargin = 0.6f;

// The centre is in world space, while the half extents run along the car's own axes and need the
// rotation to be placed in the world.
struct CarBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};
};

std::optional<CarBox> BoxOf(const SceneObject& car) {
    const BoxCollider* box = car.GetComponent<BoxCollider>();
    if (!box) return std::nullopt;
    return CarBox{car.TransformPoint(box->Center()), car.Rotation(), box->Size() * 0.5f};
}

ChaseCamera* CarCamera() {
    GameManager* manager = GameManager::Instance.Get();
    Component* camera = manager ? manager->carCamera.Get() : nullptr;
    return camera ? dynamic_cast<ChaseCamera*>(camera) : nullptr;
}

SceneObject* PlayerCar() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->GiveMeActivePlayer() : nullptr;
}

// The first solid and still thing (track, supports, scenery) between the two points, if any.
const Collider* SolidBetween(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // Points this close give no usable direction, and dividing by the length could divide by zero.
    if (length < 1e-3f) return nullptr;
    const glm::vec3 direction = span / length;
    float at = 0.0f;
    // Moving bodies (the car itself, loose glass, the AI car) pass in front of the camera.
    for (int attempt = 0; attempt < 8; ++attempt) {
        RaycastHit hit;
        if (!Physics::Raycast(from + direction * at, direction, length - at, hit)) return nullptr;
        // A hit without a body counts as still and ends the search.
        if (!hit.body) return hit.collider;
        // The next ray starts a little past the hit so that it does not meet the same surface
        // again. After a hit at 2 on a line of 10 it starts at 2.05 with 7.95 left to cover.
        at += hit.distance + 0.05f;
        if (at >= length) return nullptr;
    }
    // Eight moving bodies in a row use up the attempts, and the line then counts as clear.
    return nullptr;
}

constexpr std::size_t kOcclusionsKept = 6;

}  // namespace

void LevelRunAudit::OnAttach(Engine&) {
    subscriptions_.push_back(GameManager::GameStartEvent.Subscribe([this] { racing_ = true; }));
    subscriptions_.push_back(GameManager::LevelCompleteEvent.Subscribe([this] { racing_ = false; }));
    subscriptions_.push_back(TriggerJumpFx::JumpFxStart.Subscribe([this] { inJump_ = true; }));
    subscriptions_.push_back(TriggerJumpFx::JumpFxStop.Subscribe([this] { inJump_ = false; }));
}

void LevelRunAudit::OnRender() {
    const double now = Time::Now();
    const float dt = static_cast<float>(now - lastTime_);
    // Updated even when no race is on, so the first racing frame measures one frame and not the
    // whole wait before it.
    lastTime_ = now;
    if (!racing_) return;
    SceneObject* car = PlayerCar();
    const PathAnimation* coaster = car ? car->GetComponent<PathAnimation>() : nullptr;
    // Jumps announce themselves through events, but a coaster is recognised by the path animation
    // playing on the car.
    const bool riding = inJump_ || (coaster && coaster->IsPlaying());
    CheckSight(riding);
    if (riding) CheckRide();
    CheckAiHold(riding ? 0.0f : dt);
}

void LevelRunAudit::CheckSight(bool riding) {
    ChaseCamera* camera = CarCamera();
    SceneObject* car = PlayerCar();
    if (!camera || !camera->InnerCamera() || !car) return;
    const std::optional<CarBox> box = BoxOf(*car);
    if (!box) return;
    ++report_.framesChecked;
    const Collider* solid = SolidBetween(box->center, camera->InnerCamera()->Position());
    if (solid) {
        ++report_.framesOccluded;
        // Only the change from clear to blocked is written down, while every blocked frame is
        // counted. Frames that go clear, blocked, blocked, clear, blocked add 3 to the count and
        // at most 2 texts.
        if (!occludedBefore_ && report_.occlusions.size() < kOcclusionsKept) {
            const glm::vec3 eye = camera->InnerCamera()->Position();
            report_.occlusions.push_back(fmt::format("{:.1f} s: {}{}, car at ({:.1f}, {:.1f}, {:.1f}), camera at "
                                                     "({:.1f}, {:.1f}, {:.1f})",
                                                     Time::Now(), solid->Object().Name(), riding ? " (ride)" : "",
                                                     box->center.x, box->center.y, box->center.z, eye.x, eye.y, eye.z));
        }
    }
    occludedBefore_ = solid != nullptr;
}

void LevelRunAudit::CheckRide() {
    SceneObject* car = PlayerCar();
    ChaseCamera* camera = CarCamera();
    if (!car || !camera || !camera->InnerCamera()) return;
    const std::optional<CarBox> box = BoxOf(*car);
    if (!box) return;
    ++report_.rideFrames;
    const SceneObject& eye = *camera->InnerCamera();
    for (std::size_t i = 0; i < kAuditAspects.size(); ++i) {
        const float share = PictureShare(box->center, box->rotation, box->halfExtents, eye.Position(), eye.Rotation(),
                                         camera->FieldOfView(), kAuditAspects[i]);
        // The same index picks the aspect, its smallest share and its counter, so the three arrays
        // must keep equal lengths. A share of 0.1 counts as unframed; exactly 0.125 does not.
        report_.smallestRideShare[i] = std::min(report_.smallestRideShare[i], share);
        if (share < kRideFramingShare) ++report_.rideFramesUnframed[i];
    }
}

// A ride (dt 0) neither holds the car nor ends a stretch of being held.
void LevelRunAudit::CheckAiHold(float dt) {
    if (dt <= 0.0f) return;
    SceneObject* car = PlayerCar();
    SceneObject* ai = SceneObject::Find(CustomVehicleAI::kActiveCarName);
    const Rigidbody* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    bool held = false;
    if (body && ai && glm::length(body->Velocity()) < kWalkingPace) {
        const std::optional<CarBox> mine = BoxOf(*car);
        const std::optional<CarBox> theirs = BoxOf(*ai);
        if (mine && theirs) {
            // Half diagonals make the reach independent of how the cars are turned. Two cars with
            // half extents of 1, 0.5 and 2 have half diagonals of about 2.29 each, so they count
            // as touching when their centres are less than about 5.18 apart.
            const float reach = glm::length(mine->halfExtents) + glm::length(theirs->halfExtents) + kTouchMargin;
            held = glm::distance(mine->center, theirs->center) < reach;
        }
    }
    // One frame of driving or of distance restarts the timer, so separate stretches are not added
    // up: 2 seconds held, a moment free and 1 second held leave the longest at 2.
    heldFor_ = held ? heldFor_ + dt : 0.0f;
    report_.longestHeldByAi = std::max(report_.longestHeldByAi, heldFor_);
}

}  // namespace stuntway::game
