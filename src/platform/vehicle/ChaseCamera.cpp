/*
 * Each late frame, turns the target car's pose and the current view's offsets into a wanted camera
 * place and look point, and moves the rig there. Chase views blend from the rig's own last pose,
 * while rigid views take the new pose outright. The blended position is then pulled in front of
 * static scenery and pushed out of the car's box before the rotation is worked out from it, so the
 * aim fits the corrected place. The last target and its position are kept between frames to tell a
 * jump from ordinary driving.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace stuntway {

namespace {
// The car's heading without its pitch and roll, so the chase view does not tumble with it.
glm::quat HeadingOf(const SceneObject& car) {
    const glm::vec3 f = car.Forward();
    const glm::vec2 flat(f.x, f.z);
    // A car pointing straight up or down has no heading on the ground, so the identity rotation
    // stands in.
    if (glm::length(flat) < 1e-4f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

void ChaseCamera::OnCreate() {
    SceneObject* inner = Object().FindChild("Camera");
    if (!inner) inner = &SceneObject::Create("Camera", &Object());
    inner_ = inner;
    CameraLens* lens = inner->GetComponent<CameraLens>();
    lens_ = lens ? lens : &inner->AddComponent<CameraLens>();
}

void ChaseCamera::NextView() {
    view_ = static_cast<ChaseView>((static_cast<int>(view_) + 1) % kViewCount);
}

float ChaseCamera::FieldOfView() const {
    return lens_ ? lens_->fieldOfView : 60.0f;
}

void ChaseCamera::SetFieldOfView(float degrees) {
    if (lens_) lens_->fieldOfView = degrees;
}

void ChaseCamera::SnapToTarget() {
    Follow(1.0f, 1.0f);
}

// The exponential makes damping independent of frame rate: two steps of half the time close the
// same share of the gap as one. At 6 per second and a 0.1 s frame the blend is 1 - exp(-0.6),
// about 0.45.
void ChaseCamera::OnLateFrame() {
    const float dt = Time::Delta();
    Follow(1.0f - std::exp(-positionDamping * dt), 1.0f - std::exp(-lookDamping * dt));
}

glm::vec3 ChaseCamera::InFrontOfScenery(glm::vec3 pivot, glm::vec3 wanted) const {
    const glm::vec3 span = wanted - pivot;
    const float length = glm::length(span);
    if (length < 1e-3f) return wanted;
    const glm::vec3 direction = span / length;
    // Moving bodies (the car itself, loose glass, another car) pass in front of the camera
    // without pushing it about: only static scenery stops the ray.
    float from = 0.0f;
    for (int attempt = 0; attempt < 4; ++attempt) {
        RaycastHit hit;
        // The ray runs past the wanted place by the clearance, so a wall just behind the camera
        // also pulls it in. A static hit at 5 m with 0.45 clearance puts the camera at 4.55 m.
        if (!Physics::Raycast(pivot + direction * from, direction, length - from + clearance, hit)) return wanted;
        const float at = from + hit.distance;
        if (!hit.body) return pivot + direction * std::max(0.0f, at - clearance);
        // Restarts slightly beyond the moving body's hit point; after four such hits the wanted
        // place is accepted as it is.
        from = at + 0.05f;
    }
    return wanted;
}

glm::vec3 ChaseCamera::SightPivot(const SceneObject& car) const {
    // The middle of the car's box: the line from there must reach the camera, or the picture
    // shows the car's body cut off by whatever lies between.
    const BoxCollider* box = car.GetComponent<BoxCollider>();
    return car.TransformPoint(box ? box->Center() : glm::vec3(0.0f, 0.6f, 0.0f));
}

glm::vec3 ChaseCamera::OutsideCar(const SceneObject& car, glm::vec3 position) const {
    const BoxCollider* box = car.GetComponent<BoxCollider>();
    if (!box) return position;
    const glm::vec3 half = box->Size() * 0.5f + glm::vec3(clearance);
    const glm::vec3 local = car.InverseTransformPoint(position) - box->Center();
    // Depth below each pair of faces; zero or less on one axis already means the point is outside.
    const glm::vec3 inside = half - glm::abs(local);
    if (inside.x <= 0.0f || inside.y <= 0.0f || inside.z <= 0.0f) return position;
    // Out through the nearest face, never down through the floor.
    glm::vec3 pushed = local;
    if (inside.y <= inside.x && inside.y <= inside.z) {
        pushed.y = half.y;
    } else if (inside.x <= inside.z) {
        pushed.x = local.x < 0.0f ? -half.x : half.x;
    } else {
        pushed.z = local.z < 0.0f ? -half.z : half.z;
    }
    return car.TransformPoint(pushed + box->Center());
}

void ChaseCamera::Follow(float blendPosition, float blendLook) {
    CarController* car = target_.Get();
    if (!car) {
        // Forgetting the target makes the next one count as new, even if it is the same car, so
        // the view jumps to it.
        lastTarget_ = nullptr;
        return;
    }
    const SceneObject& carObject = car->Object();
    const ChaseViewSettings& view = views[static_cast<std::size_t>(view_)];
    const glm::quat frame = view.rigid ? carObject.Rotation() : HeadingOf(carObject);
    const glm::vec3 origin = carObject.Position();
    if (lastTarget_ != car || glm::distance(origin, lastTargetPosition_) > teleportDistance) {
        blendPosition = 1.0f;
        blendLook = 1.0f;
    }
    lastTarget_ = car;
    lastTargetPosition_ = origin;
    const glm::vec3 wanted = origin + frame * view.offset;
    const glm::vec3 look = origin + frame * view.lookAt;
    SceneObject& rig = Object();
    glm::vec3 position = view.rigid ? wanted : glm::mix(rig.Position(), wanted, blendPosition);
    position = OutsideCar(carObject, InFrontOfScenery(SightPivot(carObject), position));
    const glm::vec3 direction = look - position;
    // With no usable direction to normalise, only the position is updated and the rig keeps its
    // rotation.
    if (glm::length(direction) < 1e-4f) {
        rig.SetPosition(position);
        return;
    }
    const glm::vec3 up = view.rigid ? carObject.Up() : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::quat facing = glm::quatLookAtLH(glm::normalize(direction), up);
    const glm::quat rotation = view.rigid ? facing : glm::slerp(rig.Rotation(), facing, blendLook);
    rig.SetPositionAndRotation(position, rotation);
}

}  // namespace stuntway
