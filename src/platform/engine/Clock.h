#pragma once
// The engine's clocks: real time (capped per frame), scaled time and the fixed physics step.
#include <cstdint>

namespace stuntway {

class Clock {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    /// Starts a frame that lasted `realDelta` seconds of real time (capped at maxDelta).
    void BeginFrame(double realDelta);
    /// Takes one fixed step from the accumulator if one is due.
    bool TakeFixedStep();
    void EndFixedSteps();

    void SetTimeScale(double scale);
    double TimeScale() const { return timeScale_; }
    void SetMaxDelta(double seconds) { maxDelta_ = seconds; }

    double RealDelta() const { return realDelta_; }
    double ScaledDelta() const { return inFixedStep_ ? kFixedStep : scaledDelta_; }
    double RealTime() const { return realTime_; }
    double ScaledTime() const { return scaledTime_; }
    std::int64_t Frame() const { return frame_; }
    bool InFixedStep() const { return inFixedStep_; }

private:
    double timeScale_ = 1.0;
    double maxDelta_ = 0.1;
    double realDelta_ = 0.0;
    double scaledDelta_ = 0.0;
    double realTime_ = 0.0;
    double scaledTime_ = 0.0;
    double accumulator_ = 0.0;
    int stepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace stuntway
