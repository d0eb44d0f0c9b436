#pragma once
// Billboard particles simulated in the animation phase (scaled time) and drawn after the
// opaque scene with additive or alpha blending. Emits from its object's position along its
// forward axis within a cone.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace stuntway {

enum class ParticlePreset : std::uint8_t { SpeedLines, Exhaust, Sparks, Confetti };

struct ParticleSettings {
    float emissionRate = 20.0f;  ///< particles per second while playing
    float lifetime = 1.0f;       ///< seconds
    float speed = 5.0f;          ///< metres per second at birth
    float speedJitter = 0.3f;    ///< 0..1 random share of speed
    float spreadDegrees = 15.0f; ///< half-angle of the emission cone
    float startSize = 0.3f;      ///< metres
    float endSize = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f};     ///< acceleration, m/s^2
    float drag = 0.0f;           ///< share of velocity lost per second
    bool additive = true;        ///< glow-like blending; false: alpha blending
    bool stretch = false;        ///< drawn as streaks along their velocity (speed lines)
    bool randomColors = false;   ///< confetti: each particle picks a bright hue
    bool worldSpace = true;      ///< particles stay where emitted when the object moves
    bool inScene = true;         ///< false: an interface visual draws them over its rectangle
    int maxParticles = 500;
    /// Non-empty: each particle takes one of these at random (over randomColors), times the
    /// colour over life; an era's colours for its confetti.
    std::vector<glm::vec4> palette;

    static ParticleSettings FromPreset(ParticlePreset preset);
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;  ///< for random colours: the particle's own hue
    float age;
    float lifetime;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings_(settings) {}
    explicit ParticleSystem(ParticlePreset preset) : settings_(ParticleSettings::FromPreset(preset)) {}

    /// Starts emitting; particles already alive go on.
    void Play();
    /// Stops emitting; `clear` also removes the live particles.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing_; }
    /// Emits `count` particles at once (a burst of sparks).
    void Emit(int count);

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    void SetEmissionRate(float rate) { settings_.emissionRate = rate < 0.0f ? 0.0f : rate; }
    bool PlayOnActivate() const { return playOnActivate_; }
    void SetPlayOnActivate(bool play) { playOnActivate_ = play; }

    /// Advances the particles by `dt` seconds; called by the RenderSystem every frame. `share`
    /// (0..1, the quality level's) thins the emission and the cap alike, bursts included.
    void Simulate(float dt, float share = 1.0f);
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Size and colour of a particle at its age (colour over life).
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Spawn();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345u};
    float emitDebt_ = 0.0f;
    float share_ = 1.0f;
    bool playing_ = false;
    bool playOnActivate_ = false;
};

}  // namespace stuntway
