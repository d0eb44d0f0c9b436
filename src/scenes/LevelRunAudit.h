#pragma once
// Watches every frame of a level run for what a player must never see: the car hidden from the
// camera behind (or the camera inside) a solid, the car small or out of the picture while a
// ride has it, and the player's car held still by the AI car. Add it to the engine before the
// gameplay scene loads; it writes into a report the caller keeps.
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"

namespace stuntway::game {

/// The screen shapes a ride is judged at: 16:9, 19.5:9 and 4:3.
inline constexpr std::array<float, 3> kAuditAspects{16.0f / 9.0f, 19.5f / 9.0f, 4.0f / 3.0f};
/// A ride frames the car when its picture is at least this share of the picture's height.
inline constexpr float kRideFramingShare = 1.0f / 8.0f;
/// Below this speed (m/s) a car is held, not driving.
inline constexpr float kWalkingPace = 1.5f;

struct LevelRunAuditReport {
    int framesChecked = 0;
    /// Frames in which the line from the car to the active camera met a solid.
    int framesOccluded = 0;
    /// The first frame of the first few stretches of occluded frames: "12.3 s: Support Solid
    /// (ride), car at (x, y, z), camera at (x, y, z)".
    std::vector<std::string> occlusions;
    /// Frames in which a jump or a coaster ride had the car.
    int rideFrames = 0;
    /// Ride frames, per shape of kAuditAspects, in which the car was out of the picture or
    /// smaller than kRideFramingShare of its height.
    std::array<int, 3> rideFramesUnframed{};
    /// The smallest share of the picture's height the car took during a ride (per shape).
    std::array<float, 3> smallestRideShare{1.0f, 1.0f, 1.0f};
    /// The longest stretch (seconds) the player's car spent below walking pace touching the AI car.
    float longestHeldByAi = 0.0f;
};

class LevelRunAudit final : public EngineSystem {
public:
    explicit LevelRunAudit(LevelRunAuditReport& report) : report_(report) {}

    void OnAttach(Engine& engine) override;
    void OnRender() override;

private:
    void CheckSight(bool riding);
    void CheckRide();
    void CheckAiHold(float dt);

    LevelRunAuditReport& report_;
    bool racing_ = false;
    bool occludedBefore_ = false;
    bool inJump_ = false;
    float heldFor_ = 0.0f;
    double lastTime_ = 0.0;
    std::vector<Subscription> subscriptions_;
};

}  // namespace stuntway::game
