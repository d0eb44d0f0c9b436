#pragma once
// The landing marker: while the player's car flies free off a ramp or over a gap (its wheels
// off the road a moment, not carried by a scripted jump or coaster), a disc on the track shows
// where it will come down, from its velocity under gravity against the track's solid colliders:
// in the road colour where it lands on road, red where it would miss. The player can switch it
// off in the settings.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "track/LandingPrediction.h"

namespace stuntway {
class Material;
class PhysicsWorld;
class SceneObject;
}  // namespace stuntway

namespace stuntway::game {

class LandingMarker : public Component {
public:
    /// Free flight this long before the marker shows: a bump in the road is not a jump.
    static constexpr float kAirborneSeconds = 0.15f;
    /// The tag of track colliders that are road to land on.
    static constexpr std::string_view kRoadTag = "Road";

    static inline Ref<LandingMarker> Instance;

    /// The disc, under this object; its material is switched between the two below.
    Ref<SceneObject> disc;
    std::shared_ptr<Material> onRoad;
    std::shared_ptr<Material> offRoad;

    bool Shown() const;
    /// The latest prediction, valid while the marker shows.
    const LandingPrediction& Prediction() const { return prediction_; }
    /// Where `car`, flying free with its body's velocity, comes down in `world`.
    static LandingPrediction Predict(const SceneObject& car, PhysicsWorld& world);

    void OnCreate() override { Instance = Self<LandingMarker>(); }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;

private:
    bool FreeFlight(SceneObject& car);
    void Show(bool shown);

    bool enabled_ = true;
    bool scripted_ = false;
    float airborne_ = 0.0f;
    LandingPrediction prediction_;
    Subscription rideStart_;
    Subscription rideStop_;
};

}  // namespace stuntway::game
