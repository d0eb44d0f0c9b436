#pragma once
// The master bus's peak limiter: whatever the sum of music, engine and effects, no sample leaves
// it above the ceiling. It looks ahead, so the gain is already down when a peak arrives (no
// overshoot, no clipped transient), eases in over the look-ahead so that the turn-down is no
// click, and recovers slowly and smoothly so that a loud passage does not make the rest of the
// mix pump. Stereo channels share one gain, which keeps the image still.
#include <cstddef>
#include <deque>
#include <span>
#include <vector>

namespace stuntway {

struct LimiterSettings {
    /// The highest level out, as a linear sample value: 0.891 is -1 dBFS.
    float ceiling = 0.8913f;
    /// How far ahead it looks; also the time over which the gain eases down.
    float lookAheadSeconds = 0.003f;
    /// Time for the gain to recover 63 % of the way back to 1 once the peak is gone.
    float releaseSeconds = 0.25f;
};

class Limiter {
public:
    Limiter(int channels, int sampleRate, LimiterSettings settings = {});

    /// Limits interleaved `samples` in place; they come out `LatencyFrames()` frames later than
    /// they went in (the first frames out of a new limiter are silence).
    void Process(std::span<float> samples);
    /// The delay the look-ahead adds, in frames.
    std::size_t LatencyFrames() const { return 2 * span_; }
    /// The gain applied to the last frame out (1 when nothing is being held down).
    float Gain() const { return gain_; }

private:
    int channels_;
    LimiterSettings settings_;
    std::size_t span_;       ///< look-ahead half-window in frames
    float releaseFactor_;    ///< per frame, of the distance from the gain to 1
    // Gain each frame may have (ceiling / its peak, at most 1), and the running minimum of those
    // over a window of 2 span + 1 frames, as a monotonic queue of (frame, value).
    std::deque<std::pair<std::size_t, float>> minimum_;
    std::vector<float> held_;  ///< the last 2 span + 1 window minima, as a ring
    double heldSum_ = 0.0;
    std::size_t frame_ = 0;
    std::vector<float> delay_;  ///< the samples waiting for their gain, as a ring of frames
    float gain_ = 1.0f;
};

}  // namespace stuntway
