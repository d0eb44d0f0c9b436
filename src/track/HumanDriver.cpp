#include "track/HumanDriver.h"

#include <algorithm>
#include <cmath>

namespace stuntway::game {
namespace {

// xorshift32: small, and the same numbers on every compiler, unlike the standard distributions.
std::uint32_t Next(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float UnitFrom(std::uint32_t& state) {
    return static_cast<float>(Next(state) >> 8) / 16777216.0f;
}

float Between(std::uint32_t& state, float low, float high) {
    return low + (high - low) * UnitFrom(state);
}

std::uint32_t Scrambled(std::uint32_t seed) {
    // A zero state would stay zero; neighbouring seeds should not start alike.
    std::uint32_t state = seed * 2654435761u + 0x9e3779b9u;
    return state == 0 ? 1u : state;
}

}  // namespace

DriverStyle HumanDriverStyle(std::uint32_t seed) {
    std::uint32_t state = Scrambled(seed ^ 0x5eedu);
    DriverStyle style;
    style.reactionSeconds = Between(state, 0.12f, 0.32f);
    style.aimWander = Between(state, 0.3f, 1.6f);
    style.pedalNoise = Between(state, 0.05f, 0.25f);
    style.pace = Between(state, 0.86f, 1.04f);
    style.brakeLead = Between(state, -0.15f, 0.35f);
    return style;
}

HumanDriver::HumanDriver(DriverStyle style, std::uint32_t seed) : style_(style), state_(Scrambled(seed)) {}

float HumanDriver::Uniform() {
    return UnitFrom(state_);
}

float HumanDriver::Drift(float& value, float& goal, float rate, float dt) {
    // Heads for a goal, and picks a new one now and then: a wandering hand, not a jitter.
    if (Uniform() < rate * dt) goal = Uniform() * 2.0f - 1.0f;
    value += (goal - value) * std::min(1.0f, 2.0f * dt);
    return value;
}

float HumanDriver::AimOffset(float dt) {
    return style_.aimWander * Drift(aim_, aimGoal_, 0.8f, dt);
}

DrivingInput HumanDriver::Apply(const DrivingInput& wanted, float dt) {
    DrivingInput pressed = wanted;
    const float error = style_.pedalNoise * Drift(pedal_, pedalGoal_, 1.5f, dt);
    pressed.throttle = std::clamp(wanted.throttle * (1.0f + error), 0.0f, 1.0f);
    pressed.brake = wanted.brake > 0.0f ? std::clamp(wanted.brake * (1.0f - error), 0.05f, 1.0f) : 0.0f;
    pending_.push_back(pressed);
    // The car gets what the driver meant a reaction time ago (the first input, until then).
    const auto delaySteps = static_cast<std::size_t>(std::lround(style_.reactionSeconds / std::max(dt, 1e-4f)));
    while (pending_.size() > delaySteps + 1) pending_.pop_front();
    return pending_.front();
}

}  // namespace stuntway::game
