#pragma once
// A roller-coaster trigger. The first car to enter it that carries a path animation rides that
// animation while a fixed camera station watches it; when the ride is over the car is launched
// forward and the chase camera takes it again. It fires once per scene: once anything has left
// the volume it never fires again.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class CarController;
class ChaseCamera;
class PathAnimation;
}  // namespace stuntway

namespace stuntway::game {

class RollerCosterTrigger : public Component {
public:
    /// Forward speed (m/s) the car leaves the ride with.
    static constexpr float kLaunchSpeed = 30.0f;

    /// The fixed camera station of the ride.
    Ref<SceneObject> camPosition;

    bool Fired() const { return buffer; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider&) override { buffer = true; }

    /// Launches the car off the end of the ride and gives it back to the chase camera.
    void ResetCamera();

    /// The path animation a ride would play for `other`: the one on the car it belongs to.
    static PathAnimation* RideOf(const Collider& other);

private:
    Ref<ChaseCamera> camera;
    bool followPlayer = false;
    Ref<CarController> player;
    bool buffer = false;
};

}  // namespace stuntway::game
