/*
 * Runs a car on Bullet's raycast vehicle, one physics step at a time. Activation builds the
 * vehicle from the settings; each step then takes one reading of the input and passes it through
 * nitro, engine, wheel forces, steering, speed limit, body attitude and sound. The stages share
 * the settings, the body and the boosting flag, so the earlier ones decide what the later ones
 * see. Wheel contacts and suspension lengths come from the vehicle's own update in the physics
 * world. Deactivation takes the vehicle out of that world before freeing it.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/EngineVoice.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace stuntway {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;

// Steering is signed, so it is compared with zero, while the pedals count only above it.
bool AnyInput(const DrivingInput& in) {
    return in.throttle > 0.0f || in.brake > 0.0f || in.reverse > 0.0f || in.steer != 0.0f || in.handbrake ||
           in.nitro;
}
}  // namespace

CarController::CarController(CarSettings settings) : settings_(std::move(settings)) {}

// Defined here because the header only forward-declares the types its unique_ptrs own. After
// OnDeactivate this second call finds no vehicle and changes nothing.
CarController::~CarController() {
    DestroyVehicle();
}

void CarController::OnActivate() {
    CreateVehicle();
}

void CarController::OnDeactivate() {
    DestroyVehicle();
}

// ---- set-up ----

void CarController::CreateVehicle() {
    // Each early return below leaves vehicle_ and body_ empty. The component then stays inert:
    // OnPhysicsStep and OnLateFrame return at once, and SpeedKmh and WheelsOnGround report 0.
    Rigidbody* body = Object().GetComponent<Rigidbody>();
    world_ = PhysicsWorld::Current();
    if (!body || !world_) {
        Log().warn("vehicle: the car controller on '{}' needs a Rigidbody on its object and a PhysicsSystem",
                   Name());
        return;
    }
    if (settings_.wheels.size() < 3) {
        Log().warn("vehicle: '{}' has {} wheels; a car needs at least three", Name(),
                   settings_.wheels.size());
        return;
    }
    for (WheelSettings& w : settings_.wheels) {
        // Written as a negated comparison so that NaN is replaced as well as zero and negative
        // radii. WheelRpm and Drive divide by the first wheel's radius and rely on this.
        if (!(w.radius > 0.0f)) {
            Log().warn("vehicle: wheel radius {} on '{}' replaced by 0.35 m", w.radius, Name());
            w.radius = 0.35f;
        }
    }
    if (settings_.gearRatios.empty()) {
        Log().warn("vehicle: '{}' has no gears; it gets one of ratio 1", Name());
        settings_.gearRatios = {1.0f};
    }
    body_ = body;
    body->SetMass(settings_.mass);
    body->SetCenterOfMass(settings_.centerOfMass);
    body->SetAngularDrag(settings_.groundAngularDrag);

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = settings_.suspensionStiffness;
    tuning.m_suspensionCompression = settings_.dampingCompression;
    tuning.m_suspensionDamping = settings_.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = settings_.maxSuspensionTravel * 100.0f;
    tuning.m_frictionSlip = settings_.grip;
    // Landings load a wheel far beyond the car's weight; Bullet's default would bottom out.
    tuning.m_maxSuspensionForce = settings_.mass * kGravity * 8.0f;
    // The vehicle keeps plain pointers to the raycaster and the chassis body, so the raycaster is
    // made first and must outlive it.
    raycaster_ = std::make_unique<VehicleRaycaster>(world_->Bullet(), body->BulletBody());
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body->BulletBody(), raycaster_.get());
    // Right, up and forward axes: x, y and z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    wheelVisuals_.clear();
    // Wheels are added in settings order, so one index serves settings_.wheels, Bullet's wheel
    // infos and wheelVisuals_ alike. Bullet places a body's origin at its centre of mass, hence
    // the subtraction: a mount at height 0.6 with the centre at 0.35 is passed as 0.25.
    for (const WheelSettings& w : settings_.wheels) {
        btWheelInfo& info = vehicle_->addWheel(ToBt(w.position - settings_.centerOfMass), btVector3(0, -1, 0),
                                               btVector3(-1, 0, 0), settings_.suspensionRestLength, w.radius,
                                               tuning, w.steered);
        info.m_rollInfluence = settings_.rollInfluence;
        SceneObject* visual = w.visualName.empty() ? nullptr : Object().FindDescendant(w.visualName);
        wheelVisuals_.emplace_back(visual);
    }
    axles_.clear();
    // Two wheels form an axle when they lie within 5 cm of each other along z and on opposite
    // sides of the centre line. The one with the smaller x goes first, as the left wheel. The
    // default four wheels give the pairs (0, 1) and (2, 3). A wheel at x = 0 pairs with none and
    // gets no anti-roll force.
    for (std::size_t i = 0; i < settings_.wheels.size(); ++i) {
        for (std::size_t j = i + 1; j < settings_.wheels.size(); ++j) {
            const glm::vec3 a = settings_.wheels[i].position;
            const glm::vec3 b = settings_.wheels[j].position;
            if (std::abs(a.z - b.z) < 0.05f && a.x * b.x < 0.0f) {
                axles_.emplace_back(a.x < b.x ? static_cast<int>(i) : static_cast<int>(j),
                                    a.x < b.x ? static_cast<int>(j) : static_cast<int>(i));
            }
        }
    }
    vehicle_->resetSuspension();
    KeepVehicleInWorld();
}

void CarController::DestroyVehicle() {
    // The world must let go of the vehicle before it is freed, and the vehicle goes before the
    // raycaster it points to.
    if (vehicle_ && vehicleInWorld_ && world_) world_->RemovePreStepAction(*vehicle_);
    vehicleInWorld_ = false;
    vehicle_.reset();
    raycaster_.reset();
    body_.Reset();
}

void CarController::KeepVehicleInWorld() {
    // A kinematic chassis has no mass, and Bullet's vehicle divides by it: it sits out.
    const bool wanted = vehicle_ && body_ && body_->InWorld() && !body_->IsKinematic();
    // Registration changes only when the wanted state differs from the flag, so the vehicle is
    // never added or removed twice in a row. The flag is set only while a vehicle exists, which
    // keeps the dereferences below valid.
    if (wanted == vehicleInWorld_) return;
    if (wanted) {
        world_->AddPreStepAction(*vehicle_);
    } else {
        world_->RemovePreStepAction(*vehicle_);
    }
    vehicleInWorld_ = wanted;
}

// ---- settings at run time ----

void CarController::SetTopSpeedKmh(float kmh) {
    // The negated test also turns away NaN. Zero is accepted, which is why Steer guards its
    // division by the top speed.
    if (!(kmh >= 0.0f)) {
        Log().warn("vehicle: top speed {} for '{}' ignored", kmh, Name());
        return;
    }
    settings_.topSpeedKmh = kmh;
}

void CarController::SetMaxEngineRpm(float rpm) {
    settings_.maxEngineRpm = std::max(rpm, 0.0f);
}

void CarController::SetMinEngineRpm(float rpm) {
    settings_.idleEngineRpm = std::max(rpm, 0.0f);
}

void CarController::SetMaxEngineVolume(float volume) {
    settings_.maxEngineVolume = std::clamp(volume, 0.0f, 1.0f);
    // A car taken out of the simulation (paused) no longer updates its sound: the new ceiling
    // applies at once, or the engine would drone on at its last volume.
    volume_ = std::min(volume_, settings_.maxEngineVolume);
}

float CarController::SpeedKmh() const {
    // This is the length of the whole velocity, so falling and sliding count too, and it has no
    // sign. Drive takes the component along the car's nose where direction matters.
    return body_ ? glm::length(body_->Velocity()) * 3.6f : 0.0f;
}

float CarController::EnginePitch() const {
    return pitch_;
}

int CarController::WheelsOnGround() const {
    if (!vehicle_) return 0;
    int count = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        count += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return count;
}

// ---- every step ----

DrivingInput CarController::ReadInput() const {
    if (!usePlayerControls_) return ownInput_;
    const DrivingControls* controls = DrivingControls::Active();
    return controls ? controls->Current() : DrivingInput{};
}

// Wheel revolutions from road speed, not from measured wheel spin; negative when rolling
// backwards. At 10 m/s on a 0.35 m wheel: 10 / 2.2 m of circumference × 60, about 273 rpm. Needs
// body_ to be set.
float CarController::WheelRpm() const {
    const glm::vec3 forward = body_->Object().Forward();
    const float radius = settings_.wheels.front().radius;
    return glm::dot(body_->Velocity(), forward) / (kTwoPi * radius) * 60.0f;
}

void CarController::OnPhysicsStep() {
    if (!vehicle_ || !body_) return;
    // Checked every step because the body may turn kinematic or leave the world at any time. While
    // the car sits out, input, nitro and sound figures keep their last values.
    KeepVehicleInWorld();
    if (!vehicleInWorld_) return;
    const float dt = Time::FixedDelta();
    input_ = ReadInput();
    // Bullet does not move a sleeping body, so a parked car would ignore the pedals without this.
    if (AnyInput(input_)) body_->WakeUp();
    // Nitro comes first because boosting_ feeds the engine load, the drive force, both speed caps
    // and the sound. The engine must follow before Drive, which reads its torque and gear ratio.
    UpdateNitro(input_, dt);
    const float pull = boosting_ ? 1.0f : std::max(input_.throttle, input_.reverse);
    engine_.Update(WheelRpm(), pull, settings_.idleEngineRpm, settings_.maxEngineRpm, settings_.gearRatios,
                   settings_.finalDrive);
    Drive(input_, dt);
    Steer(input_, dt);
    LimitSpeed(dt);
    ApplyAntiRoll();
    HoldAttitude();
    UpdateSound(input_, dt);
}

void CarController::UpdateNitro(const DrivingInput& input, float dt) {
    // With the default rates a full reserve lasts 100 / 20 = 5 s and takes 100 / 4 = 25 s to
    // refill. Holding the button on an empty reserve neither drains nor refills it.
    boosting_ = input.nitro && nitro_ > 0.0f;
    if (boosting_) {
        nitro_ = std::max(nitro_ - settings_.nitroDrainPerSecond * dt, 0.0f);
    } else if (!input.nitro) {
        // Refilling waits for the button's release, so an empty reserve does not flicker on.
        nitro_ = std::min(nitro_ + settings_.nitroRefillPerSecond * dt, 100.0f);
    }
}

void CarController::Drive(const DrivingInput& input, float dt) {
    // Signed speed in m/s: positive when moving nose first.
    const float forwardSpeed = glm::dot(body_->Velocity(), body_->Object().Forward());
    float throttle = boosting_ ? 1.0f : input.throttle;
    float reverse = input.reverse;
    float brake = input.brake;
    // Asking for the other direction while rolling brakes first.
    if (reverse > 0.0f && forwardSpeed > 1.0f) {
        brake = std::max(brake, reverse);
        reverse = 0.0f;
    }
    if (throttle > 0.0f && forwardSpeed < -1.0f) {
        brake = std::max(brake, throttle);
        throttle = 0.0f;
    }
    const float speedKmh = SpeedKmh();
    const float radius = settings_.wheels.front().radius;
    float drive = 0.0f;
    // Force is torque × gear ratio / wheel radius, faded out over the last 3 km/h below the cap so
    // that the car settles there instead of hunting around it. With a cap of 160, a car at 158.5
    // gets (160 - 158.5) / 3 = half the force.
    if (brake <= 0.0f && throttle > 0.0f) {
        const float boost = boosting_ ? settings_.nitroTorqueFactor : 1.0f;
        const float cap = settings_.topSpeedKmh * (boosting_ ? settings_.nitroTopSpeedFactor : 1.0f);
        const float torque =
            settings_.engineTorque * engine_.TorqueFraction(settings_.maxEngineRpm) * throttle * boost;
        const float fade = std::clamp((cap - speedKmh) / 3.0f, 0.0f, 1.0f);
        drive = torque * engine_.GearRatio(settings_.gearRatios, settings_.finalDrive) / radius * fade;
    } else if (brake <= 0.0f && reverse > 0.0f) {
        // forwardSpeed is negative here, so the sum is the speed left before the reverse limit. At
        // -28.5 km/h with a limit of 30 it is 1.5, giving half the force.
        const float fade =
            std::clamp((settings_.reverseTopSpeedKmh + forwardSpeed * 3.6f) / 3.0f, 0.0f, 1.0f);
        // Reverse uses a fixed force instead of the torque curve, but still gives nothing when the
        // engine has no torque.
        const float running = engine_.TorqueFraction(settings_.maxEngineRpm) > 0.0f ? 1.0f : 0.0f;
        drive = -settings_.reverseForce * reverse * running * fade;
    }
    int driven = 0;
    int handbraked = 0;
    for (const WheelSettings& w : settings_.wheels) {
        driven += w.driven;
        handbraked += w.handbrake;
    }
    float brakeForce = brake * settings_.brakeForce;
    if (throttle <= 0.0f && reverse <= 0.0f) {
        brakeForce += settings_.rollingResistance;
        // Standing with no input: hold the car so that it neither creeps nor jitters.
        if (std::abs(forwardSpeed) < 0.3f && brake <= 0.0f)
            brakeForce = std::max(brakeForce, settings_.holdBrakeForce);
    }
    const auto wheelCount = static_cast<float>(settings_.wheels.size());
    for (int i = 0; i < WheelCount(); ++i) {
        const WheelSettings& w = settings_.wheels[static_cast<std::size_t>(i)];
        const bool handbrakeOn = input.handbrake && w.handbrake;
        // Bullet takes a brake as an impulse per step, hence the factor dt, but engine drive as a
        // force. Full braking of 14000 N over four wheels at a 0.02 s step is 14000 / 4 × 0.02 =
        // 70 N·s each.
        float impulse = brakeForce / wheelCount * dt;
        if (handbrakeOn)
            impulse += settings_.handbrakeForce / static_cast<float>(std::max(handbraked, 1)) * dt;
        // A wheel with any brake impulse gets no drive, so pulling the handbrake cuts the drive to
        // its own wheels only. The max with 1 avoids dividing by zero when no wheel is driven.
        vehicle_->applyEngineForce(
            w.driven && impulse <= 0.0f ? drive / static_cast<float>(std::max(driven, 1)) : 0.0f, i);
        vehicle_->setBrake(impulse, i);
        // Written every step, so full grip returns as soon as the handbrake is released.
        vehicle_->getWheelInfo(i).m_frictionSlip =
            settings_.grip * (handbrakeOn ? settings_.handbrakeGripFactor : 1.0f);
    }
}

void CarController::Steer(const DrivingInput& input, float dt) {
    // The steering limit slides linearly from the low-speed to the high-speed angle. With the
    // defaults at 80 of 160 km/h the share is 0.5 and the limit 35 + (8 - 35) × 0.5 = 21.5
    // degrees.
    const float share = std::clamp(SpeedKmh() / std::max(settings_.topSpeedKmh, 1.0f), 0.0f, 1.0f);
    const float limit =
        settings_.maxSteerDegrees + (settings_.highSpeedSteerDegrees - settings_.maxSteerDegrees) * share;
    const float target = std::clamp(input.steer, -1.0f, 1.0f) * limit;
    const float step = settings_.steerSpeedDegrees * dt;
    // The angle moves by at most one step towards the target, and the clamp stops it from
    // overshooting. At 160 degrees per second and a 0.02 s step that is 3.2 degrees.
    steerDegrees_ += std::clamp(target - steerDegrees_, -step, step);
    for (int i = 0; i < WheelCount(); ++i) {
        if (settings_.wheels[static_cast<std::size_t>(i)].steered) {
            vehicle_->setSteeringValue(glm::radians(steerDegrees_), i);
        }
    }
}

void CarController::LimitSpeed(float dt) {
    // Only on the ground: a launch off a ramp or a scripted boost keeps its speed in the air.
    if (WheelsOnGround() == 0) return;
    const float cap = settings_.topSpeedKmh * (boosting_ ? settings_.nitroTopSpeedFactor : 1.0f);
    const float speed = SpeedKmh();
    if (speed <= cap + 0.5f) return;
    // The whole velocity is scaled, so its direction stays the same. The default 6 m/s² takes off
    // 21.6 km/h per second, and the max with the cap ends the slowing exactly there.
    const float slowed = std::max(cap, speed - settings_.overSpeedDeceleration * 3.6f * dt);
    body_->SetVelocity(body_->Velocity() * (slowed / speed));
}

void CarController::ApplyAntiRoll() {
    const glm::vec3 up = body_->Object().Up();
    for (const auto& [left, right] : axles_) {
        const btWheelInfo& l = vehicle_->getWheelInfo(left);
        const btWheelInfo& r = vehicle_->getWheelInfo(right);
        const auto compression = [this](const btWheelInfo& w) {
            return w.m_raycastInfo.m_isInContact
                       ? settings_.suspensionRestLength - w.m_raycastInfo.m_suspensionLength
                       : 0.0f;
        };
        // The more compressed side is pushed up and the other down, which resists roll. With 0.10
        // m on the left and 0.05 m on the right, 0.05 × 22000 = 1100 N acts at each mount. A wheel
        // in the air counts as zero compression and receives no force itself.
        const float force = (compression(l) - compression(r)) * settings_.antiRollStiffness;
        if (force == 0.0f) continue;
        if (l.m_raycastInfo.m_isInContact)
            body_->AddForceAtPosition(up * force, ToGlm(l.m_raycastInfo.m_hardPointWS));
        if (r.m_raycastInfo.m_isInContact)
            body_->AddForceAtPosition(-up * force, ToGlm(r.m_raycastInfo.m_hardPointWS));
    }
}

void CarController::HoldAttitude() {
    const bool airborne = WheelsOnGround() == 0;
    const float drag = airborne ? settings_.airAngularDrag : settings_.groundAngularDrag;
    if (body_->AngularDrag() != drag) body_->SetAngularDrag(drag);
    if (!airborne) return;
    // Turn gently towards upright, so that a car leaving a ramp meets the ground wheels first.
    const glm::vec3 up = body_->Object().Up();
    // Turning about this axis brings the car's up vector to the world's by the shorter way. The
    // length is the sine of the tilt, and atan2 with up.y keeps the angle right beyond 90 degrees.
    const glm::vec3 axis = glm::cross(up, glm::vec3(0, 1, 0));
    const float sine = glm::length(axis);
    // Near zero there is no usable axis to divide by: the car is upright or exactly upside down.
    if (sine < 1e-4f) return;
    const float angle = std::atan2(sine, up.y);
    body_->AddTorque(axis / sine * (angle * settings_.airUprightRate * Time::FixedDelta()),
                     ForceMode::VelocityChange);
}

void CarController::UpdateSound(const DrivingInput& input, float dt) {
    // The setters do not keep the maximum above idle, so an empty or negative band gives a share
    // of 0 instead of a bad division.
    const float band = settings_.maxEngineRpm - settings_.idleEngineRpm;
    const float share =
        band > 0.0f ? std::clamp((engine_.Rpm() - settings_.idleEngineRpm) / band, 0.0f, 1.0f) : 0.0f;
    // Time since the last gear change, restarted when the gear differs from the one last heard.
    if (engine_.Gear() != soundGear_) {
        soundGear_ = engine_.Gear();
        sinceShift_ = 0.0f;
    } else {
        sinceShift_ += dt;
    }
    const EngineVoice voice = EngineVoiceFor({.revs = share,
                                              .load = boosting_ ? 1.0f : std::max(input.throttle, input.reverse),
                                              .gear = engine_.Gear(),
                                              .sinceShift = sinceShift_});
    pitch_ = voice.pitch;
    volume_ = settings_.maxEngineVolume * voice.volume;
}

void CarController::OnLateFrame() {
    // A car out of the simulation (kinematic, moved by its object) leaves its wheels where they
    // sit on it.
    if (!vehicle_ || !vehicleInWorld_) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        SceneObject* visual = wheelVisuals_[static_cast<std::size_t>(i)].Get();
        // A wheel whose visual was never named, or not found, is skipped.
        if (!visual) continue;
        const btTransform& t = vehicle_->getWheelInfo(i).m_worldTransform;
        visual->SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
    }
}

}  // namespace stuntway
