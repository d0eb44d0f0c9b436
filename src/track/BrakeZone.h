#pragma once
// A brake zone: the player's car is held to a lower top speed while inside, and to 105 km/h
// after it leaves.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class CarController;
}

namespace stuntway::game {

class BrakeZone : public Component {
public:
    /// The top speed after any brake zone, whatever the car's own was.
    static constexpr float kExitTopSpeedKmh = 105.0f;

    /// Top speed (km/h) inside the zone.
    float vehicleSpeed = 70.0f;

    void OnFirstFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<CarController> _currentVehicle;
    bool _oneTime = true;
};

}  // namespace stuntway::game
