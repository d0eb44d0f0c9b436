#pragma once
// A camera rig that follows a target car from behind with damped position and look, or sits
// where it is when the target is cleared (scripted shots move it then). The camera proper is
// a child object, "Camera", carrying the CameraLens. Views: close chase, far chase, hood, top.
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
    std::array<ChaseViewSettings, kViewCount> views{{
        {{0.0f, 2.2f, -5.5f}, {0.0f, 1.0f, 0.0f}, false},
        {{0.0f, 3.5f, -10.0f}, {0.0f, 1.0f, 2.0f}, false},
        {{0.0f, 1.25f, 0.5f}, {0.0f, 1.1f, 20.0f}, true},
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

    Ref<CarController> target_;
    Ref<SceneObject> inner_;
    Ref<CameraLens> lens_;
    ChaseView view_ = ChaseView::Close;
};

}  // namespace stuntway
