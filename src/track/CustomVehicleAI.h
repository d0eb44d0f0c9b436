#pragma once
// Drives an AI car through the path-finding agent on its object. Disabled until the race starts;
// then, every frame while the active AI car's agent is enabled, it hands the destination to the
// agent once and keeps the car's nose along the slope under it. Arrived, it does not stay parked
// on the road (where the player would run into it): it leaves the track after a moment.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class NavAgent;
}

namespace stuntway::game {

class CustomVehicleAI : public Component {
public:
    /// The active AI car is the object of this name.
    static constexpr std::string_view kActiveCarName = "AI Vehicle";
    /// Cars with this tag (the three-wheeler) stand higher above their agent's point.
    static constexpr std::string_view kTukTukTag = "TukTuk";
    static constexpr float kTukTukLift = 2.0f;
    /// How far below the car the slope is looked for.
    static constexpr float kGroundRayLength = 2.0f;
    /// The layer of the AI cars: the slope ray passes through them.
    static constexpr int kAiCarLayer = 9;
    /// Seconds an AI car stands at the end of its way before it leaves the road: a car parked
    /// on a narrow raised track would hold the player behind it.
    static constexpr float kLeaveAfter = 1.0f;

    /// The race start's part for the AI car: switches on the driver and the agent of the active
    /// AI car and returns it; nullptr when the level has none.
    static SceneObject* StartActiveCar();

    /// Where the car drives to.
    Ref<SceneObject> destination;

    void OnFirstFrame() override;
    void OnFrame() override;

    /// True once the destination has been handed to the agent.
    bool DestinationHanded() const { return flag; }

private:
    SceneObject* ActiveCar();
    void CorrectRotation();
    /// Takes the car off the road once it has stood at the end of its way for kLeaveAfter.
    void LeaveWhenArrived();
    // How high this car stands above its agent's point on the surface.
    float StandingHeight() const;

    Ref<NavAgent> _navMeshAgent;
    Ref<SceneObject> activeCar_;
    bool flag = false;
    float baseOffset_ = 0.0f;
    float standingFor_ = 0.0f;
};

}  // namespace stuntway::game
