#include "track/CustomVehicleAI.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"

namespace stuntway::game {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

SceneObject* CustomVehicleAI::StartActiveCar() {
    SceneObject* car = SceneObject::Find(kActiveCarName);
    if (!car) return nullptr;
    if (auto* driver = car->GetComponent<CustomVehicleAI>()) driver->SetEnabled(true);
    if (auto* agent = car->GetComponent<NavAgent>()) agent->SetEnabled(true);
    TraceEvent("AiCarStart");
    return car;
}

void CustomVehicleAI::OnFirstFrame() {
    _navMeshAgent = Object().GetComponent<NavAgent>();
    if (_navMeshAgent) baseOffset_ = _navMeshAgent->baseOffset;
}

SceneObject* CustomVehicleAI::ActiveCar() {
    // The lookup by name walks the whole scene; the car found stays the active one until it is
    // switched off, renamed or gone, so it is looked up again only then.
    SceneObject* cached = activeCar_.Get();
    if (cached && cached->ActiveInHierarchy() && cached->Name() == kActiveCarName) return cached;
    activeCar_ = SceneObject::Find(kActiveCarName);
    return activeCar_.Get();
}

void CustomVehicleAI::OnFrame() {
    SceneObject* active = ActiveCar();
    NavAgent* activeAgent = active ? active->GetComponent<NavAgent>() : nullptr;
    if (!activeAgent || !activeAgent->Enabled()) return;
    if (!flag) {
        if (_navMeshAgent && destination) {
            _navMeshAgent->SetDestination(destination->Position());
        } else {
            Log().warn("[ai] {}: {}; it stays where it stands", Name(),
                       _navMeshAgent ? "no destination is set" : "no path-finding agent on the car");
        }
        flag = true;
    }
    CorrectRotation();
    LeaveWhenArrived();
}

void CustomVehicleAI::LeaveWhenArrived() {
    // The agent stops where its way ends (its destination, or short of a gap it cannot cross);
    // a pause holds it by its speed, not by arriving, so a paused car stays.
    if (!_navMeshAgent || !_navMeshAgent->Arrived()) {
        standingFor_ = 0.0f;
        return;
    }
    standingFor_ += Time::Delta();
    if (standingFor_ < kLeaveAfter) return;
    Log().info("[ai] {} has arrived and leaves the road", Name());
    Object().SetActive(false);
}

float CustomVehicleAI::StandingHeight() const {
    return Object().CompareTag(kTukTukTag) ? kTukTukLift : 0.0f;
}

void CustomVehicleAI::CorrectRotation() {
    SceneObject& car = Object();
    // The three-wheeler's lift is a standing height above its agent's point, set rather than
    // added, so it never builds up; its slope ray starts where an ordinary car's would.
    const float lift = StandingHeight();
    if (_navMeshAgent) _navMeshAgent->baseOffset = baseOffset_ + lift;
    const glm::vec3 down = -car.Up();
    RaycastHit hit;
    const std::uint32_t everythingButAiCars = kAllLayers & ~(1u << kAiCarLayer);
    if (!Physics::Raycast(car.Position() + down * lift, down, kGroundRayLength, hit, false, everythingButAiCars))
        return;
    // The angle is taken from the car's level heading: taken from a nose that the last frame
    // already tilted, it would read the slope as level and the car would rock between level and
    // tilted from one frame to the next.
    const glm::vec3 forward = car.Forward();
    const float heading = std::atan2(forward.x, forward.z);
    const glm::vec3 level{std::sin(heading), 0.0f, std::cos(heading)};
    const float a = glm::degrees(std::acos(glm::clamp(glm::dot(level, hit.normal), -1.0f, 1.0f)));
    car.SetRotation(glm::angleAxis(heading, kUp) *
                    glm::angleAxis(glm::radians(90.0f - a), glm::vec3(1.0f, 0.0f, 0.0f)));
    if (lift > 0.0f) {
        if (auto point = _navMeshAgent ? _navMeshAgent->SurfacePoint() : std::nullopt)
            car.SetPosition(*point + kUp * (baseOffset_ + lift));
    }
}

}  // namespace stuntway::game
