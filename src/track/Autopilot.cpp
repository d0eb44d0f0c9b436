#include "track/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "services/AdsManager.h"
#include "track/LevelManager.h"
#include "track/RacingLine.h"
#include "track/RacingLinePlanner.h"

namespace stuntway::game {

void Autopilot::OnFirstFrame() {
    car_ = Object().GetComponent<CarController>();
}

void Autopilot::OnFrame() {
    // Only shown objects can be found by name; once found, the button is watched directly.
    if (!startButton_) startButton_ = SceneObject::Find("StartButton");
    SceneObject* start = startButton_.Get();
    const bool shown = start && start->ActiveInHierarchy();
    // One tap each time the button appears; while something covers it (an advert the player
    // has not closed), the tap waits instead of failing every frame.
    if (!shown) {
        startTapped_ = false;
    } else if (!startTapped_) {
        UiSystem* ui = UiSystem::Current();
        startTapped_ = ui && ui->TapProblem(*start).empty() && ui->TapObject(*start);
    }
    TapResumeOverlay();
}

void Autopilot::TapResumeOverlay() {
    if (!resumeOverlay_) resumeOverlay_ = SceneObject::Find("ResumeDelayPanel");
    SceneObject* overlay = resumeOverlay_.Get();
    // The countdown ignores taps, so tapping on every frame of the overlay answers its last stage
    // as soon as it comes.
    if (!overlay || !overlay->ActiveInHierarchy()) return;
    // A full-screen advert over it is the player's to close.
    if (const AdsManager* ads = AdsManager::instance.Get(); ads && ads->FullScreenAdvertShown()) return;
    if (UiSystem* ui = UiSystem::Current()) (void)ui->TapObject(*overlay);
}

void Autopilot::OnDeactivate() {
    nearest_ = -1;
    if (auto* controls = DrivingControls::Active()) controls->ClearAutopilotInput();
}

const RacingLine* Autopilot::Line() const {
    SceneObject* level = LevelManager::instance ? LevelManager::instance->ActiveLevel() : nullptr;
    return level && level->ActiveInHierarchy() ? level->GetComponent<RacingLine>() : nullptr;
}

int Autopilot::PointAhead(const RacingLine& line, int from, float distance) const {
    const auto& points = line.points;
    const float goal = points[static_cast<std::size_t>(from)].distance + distance;
    int index = from;
    while (index + 1 < static_cast<int>(points.size()) &&
           points[static_cast<std::size_t>(index)].distance < goal) {
        ++index;
    }
    return index;
}

float Autopilot::Steer(const RacingLine& line, int target, float speed, float aimOffset) const {
    // Pure pursuit: the arc through the car and the target point, turned into a wheel angle.
    glm::vec3 local = Object().InverseTransformPoint(line.points[static_cast<std::size_t>(target)].position);
    local.x += aimOffset;
    const float reach = std::max(1.0f, glm::length(glm::vec2(local.x, local.z)));
    const CarSettings& settings = car_->Settings();
    const float wheelBase = std::abs(settings.wheels.front().position.z - settings.wheels.back().position.z);
    const float wheelDegrees = glm::degrees(std::atan(2.0f * local.x * wheelBase / (reach * reach)));
    const float share = std::clamp(speed * 3.6f / std::max(settings.topSpeedKmh, 1.0f), 0.0f, 1.0f);
    const float limit =
        settings.maxSteerDegrees + (settings.highSpeedSteerDegrees - settings.maxSteerDegrees) * share;
    return std::clamp(wheelDegrees / limit, -1.0f, 1.0f);
}

void Autopilot::Pedals(const RacingLine& line, int nearest, float speed, float steer) {
    const auto& points = line.points;
    const float lead = speedLead + (human_ ? human_->Style().brakeLead : 0.0f);
    const int ahead = PointAhead(line, nearest, std::max(2.0f, speed * lead));
    float target = points[static_cast<std::size_t>(ahead)].targetSpeed;
    for (int i = nearest; i <= ahead; ++i)
        target = std::min(target, points[static_cast<std::size_t>(i)].targetSpeed);
    if (human_) target *= human_->Style().pace;
    const float error = target - speed;
    input_.throttle = 0.0f;
    input_.brake = 0.0f;
    if (error > 0.5f) {
        input_.throttle = std::clamp(error / 3.0f, 0.35f, 1.0f);
    } else if (error < -1.0f) {
        input_.brake = std::clamp(-error / 4.0f, 0.2f, 1.0f);
    } else {
        input_.throttle = 0.3f;
    }
    input_.nitro = error > 5.0f && std::abs(steer) < 0.15f;
}

void Autopilot::OnPhysicsStep() {
    const RacingLine* line = Line();
    DrivingControls* controls = DrivingControls::Active();
    if (!car_ || !line || line->points.size() < 2 || !controls) return;
    const glm::vec3 position = Object().Position();
    nearest_ = NearestRacingPoint(line->points, position, nearest_);
    // Put back at a checkpoint, the car is far from where it was: look along the whole line.
    if (glm::distance(line->points[static_cast<std::size_t>(nearest_)].position, position) > 12.0f) {
        nearest_ = NearestRacingPoint(line->points, position);
    }
    const RacingPoint& here = line->points[static_cast<std::size_t>(nearest_)];
    const float speed = car_->SpeedKmh() / 3.6f;
    // In the air the wheels do nothing useful; keep the car straight and the pedals as they are.
    if (!(here.airborne && car_->WheelsOnGround() == 0)) {
        const int target = PointAhead(*line, nearest_, lookAheadBase + lookAheadPerSpeed * speed);
        const float aimOffset = human_ ? human_->AimOffset(Time::FixedDelta()) : 0.0f;
        input_.steer = Steer(*line, target, speed, aimOffset);
        Pedals(*line, nearest_, speed, input_.steer);
    } else {
        input_.steer = 0.0f;
        input_.nitro = false;
    }
    controls->SetAutopilotInput(human_ ? human_->Apply(input_, Time::FixedDelta()) : input_);
}

}  // namespace stuntway::game
