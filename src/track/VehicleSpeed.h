#pragma once
// Speed particles on the player's car: they play while the car is fast, and hide during jump
// sequences and once the level has ended.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class CarController;
class ParticleSystem;
}  // namespace stuntway

namespace stuntway::game {

class VehicleSpeed : public Component {
public:
    /// Car speed (km/h) above which the particles play.
    static constexpr float kParticleSpeedKmh = 60.0f;

    /// The speed-particle object; its particle system is the one played.
    Ref<SceneObject> speedPrefab;

    void EnableParticles();
    void DisableParticels();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<CarController> _vehicle;
    Ref<ParticleSystem> _particleComp;
    Subscription jumpStartSubscription_;
    Subscription jumpStopSubscription_;
    Subscription gameOverSubscription_;
    Subscription levelCompleteSubscription_;
};

}  // namespace stuntway::game
