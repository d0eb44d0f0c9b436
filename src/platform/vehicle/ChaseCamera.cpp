#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace stuntway {

namespace {
// The car's heading without its pitch and roll, so the chase view does not tumble with it.
glm::quat HeadingOf(const SceneObject& car) {
    const glm::vec3 f = car.Forward();
    const glm::vec2 flat(f.x, f.z);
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

void ChaseCamera::OnLateFrame() {
    const float dt = Time::Delta();
    Follow(1.0f - std::exp(-positionDamping * dt), 1.0f - std::exp(-lookDamping * dt));
}

void ChaseCamera::Follow(float blendPosition, float blendLook) {
    CarController* car = target_.Get();
    if (!car) return;
    const SceneObject& carObject = car->Object();
    const ChaseViewSettings& view = views[static_cast<std::size_t>(view_)];
    const glm::quat frame = view.rigid ? carObject.Rotation() : HeadingOf(carObject);
    const glm::vec3 origin = carObject.Position();
    const glm::vec3 wanted = origin + frame * view.offset;
    const glm::vec3 look = origin + frame * view.lookAt;
    SceneObject& rig = Object();
    const glm::vec3 position = view.rigid ? wanted : glm::mix(rig.Position(), wanted, blendPosition);
    const glm::vec3 direction = look - position;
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
