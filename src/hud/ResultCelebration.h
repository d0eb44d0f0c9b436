#pragma once
// The level-complete panel's celebration: the stars the run earned light up one after another,
// each landing with a bounce, while confetti rains over the panel. A level with a race clock
// earns one star per medal step, so the stars and the medal beside them say the same; a scene
// without a race clock earns them from the share of the countdown left.
#include <array>

#include "core/Medals.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {
class ParticleSystem;
}

namespace stuntway::game {

inline constexpr int kMostStars = 3;

/// Three stars with half the countdown or more left, two with a quarter, one otherwise; one for
/// a level without a countdown.
int StarsEarned(float secondsLeft, float levelSeconds);
/// Gold three stars, silver two, bronze one, no medal none.
int StarsForMedal(Medal medal);

class ResultCelebration : public Component {
public:
    static constexpr float kStarStepSeconds = 0.35f;
    static constexpr float kConfettiSeconds = 1.6f;

    /// The lit stars, left to right; each shows once earned.
    std::array<Ref<SceneObject>, kMostStars> litStars;
    Ref<ParticleSystem> confetti;

    /// The panel opens: the stars of the run just finished, from its medal or the level's timer.
    void OnActivate() override;

    int Earned() const { return earned_; }

private:
    Routine LightStars();

    int earned_ = 0;
};

}  // namespace stuntway::game
