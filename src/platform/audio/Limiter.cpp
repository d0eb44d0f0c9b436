#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace stuntway {

// With half-window S the gain a frame gets is the mean, over the 2S + 1 frames around it, of
// the window minima of the gains the frames need. Every minimum in that mean covers the frame
// itself, so the mean is never above what the frame needs: the ceiling holds exactly, and the
// gain glides down over 2S frames instead of jumping.
Limiter::Limiter(int channels, int sampleRate, LimiterSettings settings)
    : channels_(std::max(1, channels)),
      settings_(settings),
      span_(std::max<std::size_t>(1, static_cast<std::size_t>(settings.lookAheadSeconds * static_cast<float>(sampleRate) / 2.0f))),
      releaseFactor_(std::exp(-1.0f / (std::max(0.001f, settings.releaseSeconds) * static_cast<float>(sampleRate)))),
      held_(2 * span_ + 1, 1.0f),
      heldSum_(static_cast<double>(2 * span_ + 1)),
      delay_((2 * span_ + 1) * static_cast<std::size_t>(channels_), 0.0f) {}

void Limiter::Process(std::span<float> samples) {
    const auto width = static_cast<std::size_t>(channels_);
    const std::size_t window = 2 * span_ + 1;
    for (std::size_t at = 0; at + width <= samples.size(); at += width) {
        float* in = &samples[at];
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(in[c]));
        const float needed = peak > settings_.ceiling ? settings_.ceiling / peak : 1.0f;

        // The gain frame n - S may have at most: the least any frame within S of it needs.
        while (!minimum_.empty() && minimum_.back().second >= needed) minimum_.pop_back();
        minimum_.emplace_back(frame_, needed);
        while (minimum_.front().first + 2 * span_ < frame_) minimum_.pop_front();
        const std::size_t slot = frame_ % window;
        heldSum_ += minimum_.front().second - held_[slot];
        held_[slot] = minimum_.front().second;

        // Frame n - 2S leaves now, with the mean of the minima around it.
        float* out = &delay_[((frame_ + 1) % window) * width];
        float outPeak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) outPeak = std::max(outPeak, std::abs(out[c]));
        const float outNeeded = outPeak > settings_.ceiling ? settings_.ceiling / outPeak : 1.0f;
        const auto smooth = static_cast<float>(heldSum_ / static_cast<double>(window));
        const float released = 1.0f - (1.0f - gain_) * releaseFactor_;
        // The last term only catches the rounding of the running sum.
        gain_ = std::min({smooth, released, outNeeded});

        float* store = &delay_[(frame_ % window) * width];
        for (std::size_t c = 0; c < width; ++c) {
            const float leaving = out[c] * gain_;
            store[c] = in[c];
            in[c] = leaving;
        }
        ++frame_;
    }
}

}  // namespace stuntway
