#include "track/LandingMarker.h"

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "core/GameplayAssists.h"
#include "platform/anim/PathAnimation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {

namespace {
// The disc floats this far over what it marks, so the road does not cover it.
constexpr float kLift = 0.08f;

// The first solid thing on a piece of the path, looking past the car's own colliders.
std::optional<PathHit> CastPiece(PhysicsWorld& world, const Rigidbody& car, glm::vec3 from, glm::vec3 to) {
    const glm::vec3 way = to - from;
    float left = glm::length(way);
    if (left <= 0.0f) return std::nullopt;
    const glm::vec3 direction = way / left;
    for (int attempt = 0; attempt < 4 && left > 0.0f; ++attempt) {
        RaycastHit hit;
        if (!world.Raycast(from, direction, left, hit)) return std::nullopt;
        if (hit.body != &car) {
            const bool road = hit.collider && hit.collider->Object().CompareTag(LandingMarker::kRoadTag);
            return PathHit{hit.point, hit.normal, road};
        }
        const float past = hit.distance + 0.05f;
        from += direction * past;
        left -= past;
    }
    return std::nullopt;
}
}  // namespace

void LandingMarker::OnActivate() {
    enabled_ = LandingMarkerShown();
    rideStart_ = TriggerJumpFx::JumpFxStart.Subscribe([this] { scripted_ = true; });
    rideStop_ = TriggerJumpFx::JumpFxStop.Subscribe([this] { scripted_ = false; });
    Show(false);
}

void LandingMarker::OnDeactivate() {
    rideStart_.Release();
    rideStop_.Release();
}

bool LandingMarker::FreeFlight(SceneObject& car) {
    const auto* controller = car.GetComponent<CarController>();
    const auto* body = car.GetComponent<Rigidbody>();
    // A coaster's animation carries the car with its gravity off; a scripted jump says so by its
    // events; a held (paused) car is kinematic.
    const auto* coaster = car.GetComponent<PathAnimation>();
    const bool carried = scripted_ || (coaster && coaster->IsPlaying()) || (body && !body->UsesGravity());
    const bool flying =
        controller && body && !body->IsKinematic() && !carried && controller->WheelsOnGround() == 0;
    airborne_ = flying ? airborne_ + Time::Delta() : 0.0f;
    return flying && airborne_ >= kAirborneSeconds;
}

void LandingMarker::OnLateFrame() {
    GameManager* manager = GameManager::Instance.Get();
    SceneObject* car = manager ? manager->GiveMeActivePlayer() : nullptr;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!enabled_ || !car || !world || !FreeFlight(*car)) {
        Show(false);
        return;
    }
    prediction_ = Predict(*car, *world);
    // Laid flat on what it marks; in mid-air, where nothing is met, it faces up.
    const glm::vec3 up = prediction_.lands ? prediction_.normal : glm::vec3(0.0f, 1.0f, 0.0f);
    Object().SetPositionAndRotation(prediction_.point + up * kLift, glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), up));
    if (auto* renderer = disc ? disc->GetComponent<MeshRenderer>() : nullptr)
        renderer->SetSharedMaterial(prediction_.onRoad ? onRoad : offRoad);
    Show(true);
}

LandingPrediction LandingMarker::Predict(const SceneObject& car, PhysicsWorld& world) {
    const Rigidbody* body = car.GetComponent<Rigidbody>();
    if (!body) return {};
    return PredictLanding(car.Position(), body->Velocity(), world.Gravity(),
                          [&world, body](glm::vec3 from, glm::vec3 to) { return CastPiece(world, *body, from, to); });
}

bool LandingMarker::Shown() const {
    return disc && disc->ActiveSelf();
}

void LandingMarker::Show(bool shown) {
    if (disc && disc->ActiveSelf() != shown) disc->SetActive(shown);
}

}  // namespace stuntway::game
