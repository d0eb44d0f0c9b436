#pragma once
// A camera rig that follows a target car from behind with damped position and look, or sits
// where it is when the target is cleared (scripted shots move it then). The camera proper is
// a child object, "Camera", carrying the CameraLens. Views: close chase, far chase, hood, top.
// Wherever the view wants it, the camera stays on the car's side of static scenery (a wall or a
// road above between them pulls it in) and out of the car's own box, and a car that jumps far
// in one frame (a respawn) is met at once rather than chased through everything between.
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CameraLens.h"
#include "platform/vehicle/CarController.h"

namespace stuntway {

enum class ChaseView { Close = 0, Far = 1, Hood = 2, Top = 3 };

struct ChaseViewSettings {
    /// Camera position in the car's frame (x right, y up, z forward).
    glm::vec3 offset{0.0f, 2.2f, -5.5f};
    /// Point looked at, in the car's frame.
    glm::vec3 lookAt{0.0f, 1.0f, 0.0f};
    /// Rigidly fixed to the car (no damping, full car rotation) rather than chasing its heading.
    bool rigid = false;
};

class ChaseCamera : public Component {
public:
    static constexpr int kViewCount = 4;

    float positionDamping = 6.0f;  // per second
    float lookDamping = 10.0f;     // per second
    /// Clearance kept from scenery and from the car's box: more than the lens's near plane.
    float clearance = 0.45f;
    /// A target that moves further than this in one frame has been put somewhere new.
    float teleportDistance = 12.0f;
    // The chase views look past the car down the road, so the car sits low in the picture with
    // the road ahead above it; the hood view rides just ahead of the nose.
    std::array<ChaseViewSettings, kViewCount> views{{
        {{0.0f, 3.4f, -7.2f}, {0.0f, 0.9f, 8.0f}, false},
        {{0.0f, 5.2f, -12.0f}, {0.0f, 1.0f, 10.0f}, false},
        {{0.0f, 1.3f, 2.9f}, {0.0f, 0.2f, 30.0f}, true},
        {{0.0f, 14.0f, -6.0f}, {0.0f, 0.0f, 2.0f}, false},
    }};

    CarController* Target() const { return target_.Get(); }
    void SetTarget(CarController* car) { target_ = car; }
    void ClearTarget() { target_.Reset(); }

    ChaseView View() const { return view_; }
    void SetView(ChaseView view) { view_ = view; }
    /// Close → far → hood → top → close.
    void NextView();

    /// The child camera object and its lens (made on creation if the rig has none).
    SceneObject* InnerCamera() const { return inner_.Get(); }
    CameraLens* Lens() const { return lens_.Get(); }
    float FieldOfView() const;
    void SetFieldOfView(float degrees);

    /// Jumps to the current view's place at once (after a respawn).
    void SnapToTarget();

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Follow(float blendPosition, float blendLook);
    /// `wanted` pulled towards `pivot` in front of the first static collider between them.
    glm::vec3 InFrontOfScenery(glm::vec3 pivot, glm::vec3 wanted) const;
    /// Where the camera's line of sight to the car starts.
    glm::vec3 SightPivot(const SceneObject& car) const;
    /// `position` pushed out of the car's box (with clearance) through its nearest face.
    glm::vec3 OutsideCar(const SceneObject& car, glm::vec3 position) const;

    Ref<CarController> target_;
    Ref<SceneObject> inner_;
    Ref<CameraLens> lens_;
    ChaseView view_ = ChaseView::Close;
    glm::vec3 lastTargetPosition_{0.0f};
    const CarController* lastTarget_ = nullptr;
};

}  // namespace stuntway
