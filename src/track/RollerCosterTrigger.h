#pragma once
// A roller-coaster trigger. The first car to enter it that carries a path animation rides that
// animation while a fixed camera station watches it (later stations, when it has them, take
// over in turn at their share of the ride, each nearer the stretch the car is on then); when the ride is over the car is launched
// forward and the chase camera takes it again. It fires once per scene: once anything has left
// the volume it never fires again.
#include <vector>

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

    /// A station that takes over from `from` (share of the ride's time, 0..1) on.
    struct LaterStation {
        float from = 0.0f;
        Ref<SceneObject> station;
    };
    /// In the order they take over.
    std::vector<LaterStation> laterStations;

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
    double rideStart_ = 0.0;
    float rideDuration_ = 0.0f;
};

}  // namespace stuntway::game
