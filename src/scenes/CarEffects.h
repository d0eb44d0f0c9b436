#pragma once
// What a driven car shows beyond its body: a flame at the exhausts while the nitro burns, and
// sparks where the body scrapes a wall or a rail at speed.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class CarController;
class ParticleSystem;
}  // namespace stuntway

namespace stuntway::game {

class CarEffects : public Component {
public:
    /// Slower scrapes than this throw no sparks.
    static constexpr float kSparkSpeedKmh = 25.0f;
    /// A contact whose normal leans further from the vertical than this is a wall, not the road.
    static constexpr float kWallNormalY = 0.6f;
    static constexpr int kSparksPerHit = 14;
    /// Seconds between two bursts of one long scrape.
    static constexpr float kSparkInterval = 0.08f;

    Ref<SceneObject> nitroFlame;
    Ref<ParticleSystem> sparks;

    void OnFrame() override;
    void OnCollisionStay(Collision& collision) override;

private:
    CarController* Controller();
    Ref<CarController> controller_;
    float sinceSparks_ = kSparkInterval;
};

}  // namespace stuntway::game
