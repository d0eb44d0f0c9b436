/*
 * Stages the show at the finish: confetti from both sides, a timed row of firework bursts and a
 * blinking beam. The builder hangs the emitters and the beam under the finish object and records
 * the burst points in its local space. Celebrate then resets the clock and starts everything, and
 * the frame update fires the remaining bursts and blinks the beam from the elapsed time.
 */
#include "scenes/FinishCelebration.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace stuntway::game {
namespace {

constexpr int kFireworks = 6;
// The beam's centre stands this far above the top of the trigger box.
constexpr float kBeamAboveBox = 1.5f;

ParticleSettings ConfettiIn(const std::vector<glm::vec4>& colors) {
    ParticleSettings s = ParticleSettings::FromPreset(ParticlePreset::Confetti);
    s.palette = colors;
    s.speed = 16.0f;
    s.spreadDegrees = 30.0f;
    s.maxParticles = FinishCelebration::kConfettiPerPost;
    return s;
}

ParticleSettings FireworksIn(const std::vector<glm::vec4>& colors) {
    ParticleSettings s = ParticleSettings::FromPreset(ParticlePreset::Sparks);
    s.palette = colors;
    // A ball of streaks: every direction, slowed by the air, falling a little.
    s.spreadDegrees = 180.0f;
    s.speed = 11.0f;
    s.speedJitter = 0.3f;
    s.lifetime = 1.4f;
    s.startSize = 0.25f;
    s.endSize = 0.08f;
    s.startColor = glm::vec4(1.0f);
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    s.gravity = {0.0f, -4.0f, 0.0f};
    s.drag = 1.4f;
    // Room for the sparks of all six bursts at once, since they share one particle system.
    s.maxParticles = FinishCelebration::kSparksPerFirework * kFireworks;
    return s;
}

}  // namespace

void FinishCelebration::Celebrate() {
    // A second call during the show is ignored, so it can't restart the clock or double the
    // confetti.
    if (Celebrating()) return;
    elapsed_ = 0.0f;
    fired_ = 0;
    for (const Ref<ParticleSystem>& cannon : confetti) {
        if (cannon) cannon->Emit(kConfettiPerPost);
    }
    // Burst 0 goes off at once and the counter moves to 1, so the next is due after one full
    // interval.
    Fire(fired_++);
    if (flash) flash->SetActive(true);
}

void FinishCelebration::Fire(std::size_t burst) {
    if (!fireworks || burst >= burstPoints.size()) return;
    // The single system is moved to the burst's world position before it emits; the other way
    // round, the sparks would start at the previous point.
    fireworks->Object().SetPosition(Object().TransformPoint(burstPoints[burst]));
    fireworks->Emit(kSparksPerFirework);
}

void FinishCelebration::OnFrame() {
    if (!Celebrating()) return;
    // The loop below catches up after a long frame by firing each burst that has come due, not
    // just one.
    elapsed_ += Time::Delta();
    while (fired_ < burstPoints.size() && elapsed_ >= kFireworkInterval * static_cast<float>(fired_)) Fire(fired_++);
    if (flash) {
        // Lit during the first half of each blink period, until the flash time is over.
        const bool lit = elapsed_ < kFlashSeconds && std::fmod(elapsed_, kBlinkSeconds) < kBlinkSeconds * 0.5f;
        flash->SetActive(lit);
    }
}

FinishCelebration& AddFinishCelebration(SceneObject& finish, glm::vec3 halfExtents, const FinishCelebrationLook& look) {
    auto& show = finish.AddComponent<FinishCelebration>();
    const float top = halfExtents.y + kBeamAboveBox;
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& cannon = SceneObject::Create(side < 0.0f ? "Confetti Left" : "Confetti Right", &finish);
        cannon.SetLocalPosition({side * halfExtents.x, top, 0.0f});
        // Ahead and up, leaning in over the road: the chase camera, behind the car, sees it fall.
        cannon.SetLocalEuler({-35.0f, -side * 20.0f, 0.0f});
        show.confetti.emplace_back(&cannon.AddComponent<ParticleSystem>(ConfettiIn(look.colors)));
    }
    SceneObject& fireworks = SceneObject::Create("Fireworks", &finish);
    show.fireworks = &fireworks.AddComponent<ParticleSystem>(FireworksIn(look.colors));
    // Over the road beyond the arch, where the car and the camera behind it are heading: left,
    // right and centre, nearer first.
    for (int i = 0; i < kFireworks; ++i) {
        // Successive bursts go to -0.8, 0 and 0.8 of the half width and then repeat, while the
        // distance ahead grows from 18 to 43 in steps of 5.
        const float across = static_cast<float>(i % 3 - 1) * halfExtents.x * 0.8f;
        const float ahead = 18.0f + 5.0f * static_cast<float>(i);
        show.burstPoints.push_back({across, top + 3.0f + 2.5f * static_cast<float>(i % 2), ahead});
    }
    // The beam is optional: without a flash look the reference stays empty, and the code that
    // switches it checks for that.
    if (look.flash) {
        SceneObject& beam = SceneObject::Create("Finish Flash", &finish);
        beam.SetLocalPosition({0.0f, top, 0.0f});
        beam.AddComponent<MeshRenderer>(MeshBuilder::Box({halfExtents.x * 2.0f + 1.6f, 1.15f, 1.15f}), look.flash)
            .SetCastsShadows(false);
        beam.SetActive(false);
        show.flash = &beam;
    }
    return show;
}

}  // namespace stuntway::game
