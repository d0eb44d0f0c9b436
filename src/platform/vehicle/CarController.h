#pragma once
// Drives a car on a Bullet raycast vehicle: engine, gearbox, brakes, steering, nitro and the
// top speed, plus what the audio layer reads (revolutions, volume, pitch). Needs a Rigidbody
// on the same object; the car's solid shape comes from its colliders. Input comes from the
// scene's DrivingControls (the player's car) or from SetInput (any other driver).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DrivingInput.h"
#include "platform/vehicle/EngineModel.h"

class btRaycastVehicle;

namespace stuntway {

class PhysicsWorld;
class Rigidbody;
class SceneObject;
class VehicleRaycaster;

class CarController : public Component {
public:
    explicit CarController(CarSettings settings = {});
    ~CarController() override;

    const CarSettings& Settings() const { return settings_; }

    /// Body speed × 3.6.
    float SpeedKmh() const;
    float TopSpeedKmh() const { return settings_.topSpeedKmh; }
    void SetTopSpeedKmh(float kmh);
    float MaxEngineRpm() const { return settings_.maxEngineRpm; }
    void SetMaxEngineRpm(float rpm);
    float MinEngineRpm() const { return settings_.idleEngineRpm; }
    void SetMinEngineRpm(float rpm);

    /// 0..100; drains while boosting, refills slowly otherwise.
    float NitroReserve() const { return nitro_; }
    bool Boosting() const { return boosting_; }

    // For the audio layer.
    float EngineRpm() const { return engine_.Rpm(); }
    /// 0..MaxEngineVolume, rising with throttle and revolutions.
    float EngineVolume() const { return volume_; }
    /// About 0.7 at idle to 2 at the maximum revolutions, shaded by load and gear (EngineVoice.h).
    float EnginePitch() const;
    float MaxEngineVolume() const { return settings_.maxEngineVolume; }
    void SetMaxEngineVolume(float volume);
    int Gear() const { return engine_.Gear(); }

    /// The player's car reads the scene's DrivingControls; others take SetInput.
    bool UsesPlayerControls() const { return usePlayerControls_; }
    void SetUsePlayerControls(bool use) { usePlayerControls_ = use; }
    void SetInput(const DrivingInput& input) { ownInput_ = input; }
    const DrivingInput& LastInput() const { return input_; }

    int WheelCount() const { return static_cast<int>(settings_.wheels.size()); }
    int WheelsOnGround() const;
    float SteerAngleDegrees() const { return steerDegrees_; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

private:
    void CreateVehicle();
    void DestroyVehicle();
    void KeepVehicleInWorld();
    DrivingInput ReadInput() const;
    void UpdateNitro(const DrivingInput& input, float dt);
    void Drive(const DrivingInput& input, float dt);
    void Steer(const DrivingInput& input, float dt);
    void LimitSpeed(float dt);
    void ApplyAntiRoll();
    void HoldAttitude();
    void UpdateSound(const DrivingInput& input, float dt);
    float WheelRpm() const;

    CarSettings settings_;
    EngineModel engine_;
    Ref<Rigidbody> body_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<Ref<SceneObject>> wheelVisuals_;
    std::vector<std::pair<int, int>> axles_;
    DrivingInput ownInput_;
    DrivingInput input_;
    float nitro_ = 100.0f;
    float volume_ = 0.0f;
    float pitch_ = 0.7f;
    int soundGear_ = 0;
    float sinceShift_ = 1.0f;
    float steerDegrees_ = 0.0f;
    bool boosting_ = false;
    bool usePlayerControls_ = true;
    bool vehicleInWorld_ = false;
};

}  // namespace stuntway
