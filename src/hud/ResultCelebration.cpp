/*
 * Turns a run's result into a number of stars and plays them in on the panel. Activation picks the
 * count, from the medal if a race clock exists and otherwise from the countdown, then darkens the
 * stars and starts LightStars. That routine lights them in order and stops the confetti at the
 * end.
 */
#include "hud/ResultCelebration.h"

#include "core/TimeManager.h"
#include "platform/anim/Tweens.h"
#include "platform/render/ParticleSystem.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {

namespace {
// A star lands from this size down to its own.
constexpr float kStarLandingScale = 1.8f;
constexpr float kStarLandingSeconds = 0.25f;
}  // namespace

int StarsEarned(float secondsLeft, float levelSeconds) {
    // Also keeps the division below from a zero length. With 120 seconds, 60 left gives 0.5 and
    // three stars, 30 left gives 0.25 and two.
    if (levelSeconds <= 0.0f) return 1;
    const float share = secondsLeft / levelSeconds;
    if (share >= 0.5f) return 3;
    if (share >= 0.25f) return 2;
    return 1;
}

int StarsForMedal(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return 3;
        case Medal::Silver:
            return 2;
        case Medal::Bronze:
            return 1;
        case Medal::None:
            break;
    }
    return 0;
}

void ResultCelebration::OnActivate() {
    const TimeManager* timer = TimeManager::Instance.Get();
    const RaceRecorder* race = RaceRecorder::Instance.Get();
    // A run the race clock did not book has no medal, and so no stars beside its "NO MEDAL".
    if (race) {
        earned_ = StarsForMedal(race->Result().medal);
    } else {
        earned_ = timer ? StarsEarned(timer->SecondsLeft(), timer->MaxTargetTime()) : 1;
    }
    // A panel opened again must not show the stars of its last run.
    for (const Ref<SceneObject>& star : litStars) {
        if (star) star->SetActive(false);
    }
    if (confetti) confetti->Play();
    StartRoutine(LightStars());
}

Routine ResultCelebration::LightStars() {
    for (int i = 0; i < earned_; ++i) {
        // The wait comes before each star, so three stars light at about 0.35, 0.7 and 1.05
        // seconds, and the confetti stops 1.6 seconds after the last.
        co_await RealSeconds(kStarStepSeconds);
        SceneObject* star = litStars[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        star->SetActive(true);
        star->SetLocalScale(glm::vec3(kStarLandingScale));
        Tweens::LocalScale(*star, glm::vec3(1.0f), kStarLandingSeconds).SetRealTime(true).BindTo(*star);
    }
    co_await RealSeconds(kConfettiSeconds);
    if (confetti) confetti->Stop();
}

}  // namespace stuntway::game
