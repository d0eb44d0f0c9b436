#pragma once
// The finish arch celebrating the player's crossing: confetti shot from the tops of its posts,
// fireworks bursting one after another above it and its beam flashing, all in the era's colours.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class Material;
class ParticleSystem;
}  // namespace stuntway

namespace stuntway::game {

class FinishCelebration : public Component {
public:
    static constexpr int kConfettiPerPost = 90;
    static constexpr int kSparksPerFirework = 60;
    /// Seconds between two fireworks; the first goes off as the car crosses.
    static constexpr float kFireworkInterval = 0.25f;
    /// Seconds the beam blinks for, and the length of one on-and-off.
    static constexpr float kFlashSeconds = 1.2f;
    static constexpr float kBlinkSeconds = 0.2f;

    std::vector<Ref<ParticleSystem>> confetti;  ///< one cannon on each post
    Ref<ParticleSystem> fireworks;              ///< moved to each burst point in turn
    std::vector<glm::vec3> burstPoints;         ///< in the arch's frame, in firing order
    Ref<SceneObject> flash;                     ///< the lit beam, shown while it blinks

    /// Starts the show; a second call while it runs changes nothing.
    void Celebrate();
    bool Celebrating() const { return elapsed_ >= 0.0f; }

    void OnFrame() override;

private:
    void Fire(std::size_t burst);

    float elapsed_ = -1.0f;
    std::size_t fired_ = 0;
};

/// What the celebration is made of: the era's colours and the lit beam's material.
struct FinishCelebrationLook {
    std::vector<glm::vec4> colors;
    std::shared_ptr<Material> flash;
};

/// Rigs the celebration on a finish whose trigger box has `halfExtents`, centred between its
/// posts (the posts stand just outside the box's sides, the beam a little above its top).
FinishCelebration& AddFinishCelebration(SceneObject& finish, glm::vec3 halfExtents, const FinishCelebrationLook& look);

}  // namespace stuntway::game
