/*
 * Runs the level countdown as a routine: StartTimer hands the target to IterateTime, which ticks
 * once per frame and calls IteratioEnd at zero. The pause flag and _runningTime are shared with
 * the public methods.
 */
#include "core/TimeManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

std::string TimeManager::FormatTime(float seconds) {
    // A level time comes from level data: not-a-number or a huge value must not reach the casts.
    constexpr float kLongest = 99.0f * 3600.0f;
    // 125.7 gives 2 minutes and 5 seconds, so "02:05"; infinity counts as 0.
    const float s = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kLongest) : 0.0f;
    const float minutes = std::floor(s / 60.0f);
    const float rest = std::floor(s - minutes * 60.0f);
    return fmt::format("{:02d}:{:02d}", static_cast<int>(minutes), static_cast<int>(rest));
}

void TimeManager::OnActivate() {
    _levelComplete = GameManager::LevelCompleteEvent.Subscribe([this] { PauseTimer(); });
}

void TimeManager::StartTimer() {
    _masterCoroutine = StartRoutine(IterateTime(_maxTargetTime));
}

std::string TimeManager::CalculateRemainingTime() const {
    return FormatTime(_maxTargetTime - _runningTime);
}

Routine TimeManager::IterateTime(float target) {
    float t = target;
    while (t > 0.0f) {
        // Waiting before the subtraction keeps paused frames out of the count.
        co_await Until([this] { return !_pause; });
        // Holds the time left, not the time used: with a target of 60, 42.5 here means 17.5 used.
        _runningTime = t;
        t -= Time::Delta();
        ShowTime(t);
        co_await NextFrame();
    }
    IteratioEnd();
}

void TimeManager::IteratioEnd() {
    StopRoutine(_masterCoroutine);
    StartRoutine(GameManager::TimeOverActionCall(0.0f));
}

void TimeManager::ShowTime(float seconds) {
    if (timeDisplay) timeDisplay->text = FormatTime(seconds);
}

}  // namespace stuntway::game
