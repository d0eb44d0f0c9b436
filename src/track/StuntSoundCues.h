#pragma once
// When the car's stunts make a sound, and how loud: read once a frame from where the car is and
// how many wheels touch the ground, so that rides (which carry the car along a path with its
// body held still) count as much as free flight. CarSoundEffects plays what this decides.
#include <glm/vec3.hpp>

namespace stuntway::game {

struct StuntFrame {
    float seconds = 0.0f;  ///< scaled time since the last frame; 0 while the game is paused
    glm::vec3 position{0.0f};
    int wheelsOnGround = 0;
    bool riding = false;  ///< a ride carries the car (its own whoosh plays at its start)
};

struct StuntCues {
    /// Volume scale of a landing thump this frame, 0 for none.
    float landing = 0.0f;
    /// A take-off whoosh starts this frame.
    bool takeOff = false;
    /// Volume scale of the wind, for the car's speed.
    float wind = 0.0f;
    /// Pitch of the wind: brighter as the air rushes faster.
    float windPitch = 1.0f;
};

class StuntSoundCues {
public:
    /// Airborne this long before touching down again counts as a jump, not a bump.
    static constexpr float kJumpSeconds = 0.3f;
    /// A take-off is a jump begun at this speed (m/s) or more.
    static constexpr float kTakeOffSpeed = 12.0f;
    /// Landing speeds (downwards, m/s) from the softest to the hardest thump.
    static constexpr float kSoftLanding = 2.0f;
    static constexpr float kHardLanding = 14.0f;
    static constexpr float kSoftestThump = 0.3f;
    /// Wind is heard from this speed (m/s) and is at its loudest from kFullWindSpeed on.
    static constexpr float kWindFromSpeed = 6.0f;
    static constexpr float kFullWindSpeed = 38.0f;
    static constexpr float kLoudestWind = 0.8f;
    /// Faster than this between two frames is a jump of the car's place (a respawn), not speed.
    static constexpr float kTeleportSpeed = 150.0f;

    StuntCues Next(const StuntFrame& frame);
    /// Forgets the last place, as after the car was put back on the track.
    void Reset() { started_ = false; }
    float Speed() const { return speed_; }

private:
    bool started_ = false;
    glm::vec3 last_{0.0f};
    float speed_ = 0.0f;
    float fall_ = 0.0f;  ///< downward speed, smoothed over a few frames
    float airborne_ = 0.0f;
    bool tookOff_ = false;
};

}  // namespace stuntway::game
