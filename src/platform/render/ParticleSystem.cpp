/*
 * Emits, moves and ages billboard particles, and works out their size and colour from their age
 * when asked. Simulate drives it: it moves what is alive, removes what has expired, then spawns
 * what the emission rate has built up. Emit adds bursts through the same Spawn, so both obey one
 * cap. The share passed to Simulate is kept and also thins later bursts; until the first call it
 * is 1.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace stuntway {

namespace {
constexpr float kPi = 3.14159265358979f;

// Maps a hue of 0..1 to a fully saturated colour: each channel is a clamped triangle wave, shifted
// by a third of the circle. Hue 0 gives (1,0,0) and hue 1/3 gives (0,1,0).
glm::vec3 HueColor(float hue) {
    const glm::vec3 k(0.0f, 2.0f / 3.0f, 1.0f / 3.0f);
    return glm::clamp(glm::abs(glm::fract(glm::vec3(hue) + k) * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
}
}  // namespace

// Fields a preset doesn't name keep the defaults of ParticleSettings. Designated initializers must
// follow the order in which the fields are declared.
ParticleSettings ParticleSettings::FromPreset(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::SpeedLines:
            return {.emissionRate = 45.0f, .lifetime = 0.35f, .speed = 40.0f, .speedJitter = 0.2f, .spreadDegrees = 30.0f,
                    .startSize = 0.05f, .endSize = 0.04f, .startColor = {1.0f, 1.0f, 1.0f, 0.7f},
                    .endColor = {1.0f, 1.0f, 1.0f, 0.0f}, .additive = true, .stretch = true, .worldSpace = false,
                    .maxParticles = 200};
        case ParticlePreset::Exhaust:
            return {.emissionRate = 30.0f, .lifetime = 0.9f, .speed = 1.5f, .speedJitter = 0.5f, .spreadDegrees = 20.0f,
                    .startSize = 0.15f, .endSize = 0.7f, .startColor = {0.55f, 0.55f, 0.58f, 0.5f},
                    .endColor = {0.35f, 0.35f, 0.38f, 0.0f}, .gravity = {0.0f, 0.6f, 0.0f}, .drag = 1.5f,
                    .additive = false, .maxParticles = 120};
        case ParticlePreset::Sparks:
            return {.emissionRate = 80.0f, .lifetime = 0.5f, .speed = 7.0f, .speedJitter = 0.5f, .spreadDegrees = 45.0f,
                    .startSize = 0.07f, .endSize = 0.02f, .startColor = {1.0f, 0.9f, 0.45f, 1.0f},
                    .endColor = {1.0f, 0.3f, 0.0f, 0.0f}, .gravity = {0.0f, -9.81f, 0.0f}, .additive = true,
                    .stretch = true, .maxParticles = 300};
        case ParticlePreset::Confetti:
            // Steady emission keeps about 90 * 2.5 = 225 particles alive, which leaves the rest of
            // the 600 for bursts. The white start and end colours let each particle's own hue
            // through and only fade its alpha.
            return {.emissionRate = 90.0f, .lifetime = 2.5f, .speed = 9.0f, .speedJitter = 0.4f, .spreadDegrees = 35.0f,
                    .startSize = 0.2f, .endSize = 0.16f, .startColor = {1.0f, 1.0f, 1.0f, 1.0f},
                    .endColor = {1.0f, 1.0f, 1.0f, 0.0f}, .gravity = {0.0f, -3.0f, 0.0f}, .drag = 0.9f,
                    .additive = false, .randomColors = true, .maxParticles = 600};
    }
    return {};
}

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Drops the fraction of a particle still owed, so the next Play starts counting from zero.
    emitDebt_ = 0.0f;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Rounded up: a single spark stays a spark at every level.
    const int thinned = static_cast<int>(std::ceil(static_cast<float>(count) * share_));
    for (int i = 0; i < thinned; ++i) Spawn();
}

void ParticleSystem::OnActivate() {
    if (playOnActivate_) Play();
}

// Also ends playing, so after reactivation emission resumes by itself only when playOnActivate_ is
// set.
void ParticleSystem::OnDeactivate() { Stop(true); }

void ParticleSystem::Spawn() {
    const int cap = static_cast<int>(std::ceil(static_cast<float>(settings_.maxParticles) * share_));
    // At the cap a new particle is dropped, not queued, and no live one is replaced.
    if (static_cast<int>(particles_.size()) >= cap) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The square root spreads directions evenly over the cone's cross-section instead of crowding
    // them at the axis: a draw of 0.25 gives half the spread angle.
    const float theta = glm::radians(settings_.spreadDegrees) * std::sqrt(unit(random_));
    const float phi = 2.0f * kPi * unit(random_);
    glm::vec3 dir(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    glm::vec3 origin(0.0f);
    // Otherwise the particle stays in the object's own space, starting at zero and heading along
    // +z.
    if (settings_.worldSpace) {
        dir = Object().Rotation() * dir;
        origin = Object().Position();
    }
    // Jitter only slows: a speed of 7 with a jitter of 0.5 gives 3.5 to 7.
    const float speed = settings_.speed * (1.0f - settings_.speedJitter * unit(random_));
    glm::vec4 color(1.0f);
    if (!settings_.palette.empty()) {
        const auto pick = static_cast<std::size_t>(unit(random_) * static_cast<float>(settings_.palette.size()));
        // Rounding in float can bring the pick up to the palette's size, so it is held to the last
        // entry.
        color = settings_.palette[std::min(pick, settings_.palette.size() - 1)];
    } else if (settings_.randomColors) {
        color = glm::vec4(HueColor(unit(random_)), 1.0f);
    }
    // Lifetimes vary from 0.8 to 1.2 times the setting, so a burst doesn't vanish all at once.
    particles_.push_back({origin, dir * speed, color, 0.0f, settings_.lifetime * (0.8f + 0.4f * unit(random_))});
}

void ParticleSystem::Simulate(float dt, float share) {
    // Stored before the early return, so a new share also reaches bursts while time stands still.
    share_ = std::clamp(share, 0.0f, 1.0f);
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += settings_.gravity * dt;
        // Held at zero because a long step would otherwise turn the velocity round: a drag of 1.5
        // over 1 s gives a factor of -0.5.
        p.velocity *= std::max(0.0f, 1.0f - settings_.drag * dt);
        p.position += p.velocity * dt;
    }
    // Runs before emission, so slots freed in this step can be filled in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        // Carries fractions over between frames: 45 per second at 60 frames adds 0.75 a frame, so
        // the first frame spawns none and the second spawns one, keeping 0.5.
        emitDebt_ += settings_.emissionRate * share_ * dt;
        while (emitDebt_ >= 1.0f) {
            Spawn();
            emitDebt_ -= 1.0f;
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A lifetime of zero counts as fully aged, which avoids dividing by it.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return glm::mix(settings_.startSize, settings_.endSize, t);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // Multiplied channel by channel, alpha included, so a palette colour's alpha scales the fade.
    return glm::mix(settings_.startColor, settings_.endColor, t) * p.color;
}

}  // namespace stuntway
