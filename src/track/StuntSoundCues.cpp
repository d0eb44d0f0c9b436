#include "track/StuntSoundCues.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace stuntway::game {

namespace {
// Speeds are smoothed over about a tenth of a second: physics steps and frames do not line up,
// and the wind would flutter with them.
constexpr float kSmoothingSeconds = 0.1f;
}  // namespace

StuntCues StuntSoundCues::Next(const StuntFrame& frame) {
    StuntCues cues;
    if (frame.seconds <= 0.0f) {
        // Paused: the air stands still, and nothing lands.
        return cues;
    }
    const glm::vec3 moved = started_ ? frame.position - last_ : glm::vec3(0.0f);
    last_ = frame.position;
    started_ = true;
    const glm::vec3 velocity = moved / frame.seconds;
    // A landing is as hard as the fall just before it: the frame that touches down has stopped.
    const float fallBefore = fall_;
    if (glm::length(velocity) < kTeleportSpeed) {
        const float blend = std::min(1.0f, frame.seconds / kSmoothingSeconds);
        speed_ += (glm::length(velocity) - speed_) * blend;
        fall_ += (std::max(0.0f, -velocity.y) - fall_) * blend;
    }

    if (frame.wheelsOnGround == 0) {
        airborne_ += frame.seconds;
        // A ride has its own whoosh, and the flight after it is part of it.
        if (frame.riding) tookOff_ = true;
        if (!tookOff_ && !frame.riding && airborne_ >= kJumpSeconds * 0.5f && speed_ >= kTakeOffSpeed) {
            cues.takeOff = true;
            tookOff_ = true;
        }
    } else {
        if (airborne_ >= kJumpSeconds) {
            const float hardness = std::clamp((fallBefore - kSoftLanding) / (kHardLanding - kSoftLanding), 0.0f, 1.0f);
            cues.landing = kSoftestThump + (1.0f - kSoftestThump) * hardness;
        }
        airborne_ = 0.0f;
        tookOff_ = false;
    }
    const float air = std::clamp((speed_ - kWindFromSpeed) / (kFullWindSpeed - kWindFromSpeed), 0.0f, 1.0f);
    cues.wind = kLoudestWind * std::pow(air, 1.2f);
    cues.windPitch = 0.8f + 0.5f * air;
    return cues;
}

}  // namespace stuntway::game
