#pragma once
// Drives the player's car along the live level's racing line through the driving controls,
// with the inputs a player has: gas, brake, steering and nitro. It also presses the HUD's
// start button ("StartButton") when it appears, with a tap like a player's, and taps the resume
// overlay ("ResumeDelayPanel") while it shows, so a resumed run goes on at its tap stage.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/DrivingInput.h"
#include "track/HumanDriver.h"

namespace stuntway {
class CarController;
}

namespace stuntway::game {

class RacingLine;

class Autopilot : public Component {
public:
    /// Metres looked ahead at a standstill, and more per m/s of speed.
    float lookAheadBase = 6.0f;
    float lookAheadPerSpeed = 0.4f;
    /// Seconds ahead whose planned speed the car aims for (it brakes for what comes).
    float speedLead = 0.35f;

    /// Drives like a person instead: late, off the line, with imperfect pedals (HumanDriver).
    void DriveLike(const HumanDriver& driver) { human_ = driver; }

    /// The input computed in the last step.
    const DrivingInput& LastInput() const { return input_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDeactivate() override;

private:
    const RacingLine* Line() const;
    /// The point `distance` metres along the line from point `from`.
    int PointAhead(const RacingLine& line, int from, float distance) const;
    float Steer(const RacingLine& line, int target, float speed, float aimOffset) const;
    void Pedals(const RacingLine& line, int nearest, float speed, float steer);

    Ref<CarController> car_;
    DrivingInput input_;
    int nearest_ = -1;
    void TapResumeOverlay();

    Ref<SceneObject> startButton_;
    Ref<SceneObject> resumeOverlay_;
    bool startTapped_ = false;
    std::optional<HumanDriver> human_;
};

}  // namespace stuntway::game
