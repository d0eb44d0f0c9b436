#pragma once
// The level countdown: counts the level's time down in scaled game time, once per frame, shows
// the remaining minutes and seconds, holds while paused, and has the game manager raise
// TimeOverEvent when the time has run out.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {
class Text;
}

namespace stuntway::game {

class TimeManager : public Component {
public:
    /// The timer of the running gameplay scene.
    static inline Ref<TimeManager> Instance;

    /// The HUD text that shows the remaining time.
    Ref<Text> timeDisplay;

    float MaxTargetTime() const { return _maxTargetTime; }
    void SetMaxTargetTime(float seconds) { _maxTargetTime = seconds; }

    /// Starts a countdown from MaxTargetTime. A countdown still running is not stopped.
    void StartTimer();
    void PauseTimer() { _pause = true; }
    void ResumeTimer() { _pause = false; }
    bool Paused() const { return _pause; }
    /// The seconds left on the countdown at its latest tick.
    float SecondsLeft() const { return _runningTime; }
    /// The time used so far, up to the latest tick, as "MM:SS".
    std::string CalculateRemainingTime() const;

    /// "MM:SS" of `seconds`, whole minutes and whole seconds, both with at least two digits;
    /// negative times show as 00:00.
    static std::string FormatTime(float seconds);

    void OnCreate() override { Instance = Self<TimeManager>(); }
    /// A completed level holds the countdown: time left over must not raise time-over on
    /// top of the level-complete dialogue.
    void OnActivate() override;
    void OnDeactivate() override { _levelComplete.Release(); }

private:
    Routine IterateTime(float target);
    void IteratioEnd();
    void ShowTime(float seconds);

    RoutineHandle _masterCoroutine;
    float _maxTargetTime = 0.0f;
    bool _pause = false;
    float _runningTime = 0.0f;
    Subscription _levelComplete;
};

}  // namespace stuntway::game
