/*
 * Turns raw sample vectors into shared clips that cannot change afterwards. Both Make overloads go
 * through one template that checks the definition and samples before a clip is built, so the
 * readers can rely on whole frames. Which vector type the variant holds decides which span comes
 * back empty and how Sample converts.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cassert>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Starts at 1, so no clip gets the field's default of 0; atomic, so clips made on different
// threads still get distinct ids.
std::atomic<std::uint64_t> nextClipId{1};
}

std::vector<std::int16_t> ToInt16(std::span<const float> samples) {
    std::vector<std::int16_t> out(samples.size());
    // Clamping comes before the cast because 2.0 would scale to 65534, past 16 bits; -1.0 gives
    // -32767.
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

AudioClip::AudioClip(AudioClipDef def, Samples samples, std::int64_t frames)
    : def_(std::move(def)), samples_(std::move(samples)), frames_(frames), id_(nextClipId++) {}

template <class T>
ClipPtr AudioClip::MakeChecked(AudioClipDef def, std::vector<T> samples) {
    // The channel check must precede the modulo, which would divide by zero for 0 channels.
    const char* fault = nullptr;
    if (def.name.empty()) {
        fault = "has no name";
    } else if (def.channels != 1 && def.channels != 2) {
        fault = "needs 1 or 2 channels";
    } else if (def.sampleRate <= 0) {
        fault = "needs a positive sample rate";
    } else if (samples.empty()) {
        fault = "has no samples";
    } else if (samples.size() % static_cast<std::size_t>(def.channels) != 0) {
        fault = "has a partial frame";
    }
    if (fault) {
        Log().error("audio: AudioClip::Make: clip '{}' {}", def.name, fault);
        return nullptr;
    }
    // Counted before the samples are moved away: 8 stereo samples are 4 frames.
    const auto frames = static_cast<std::int64_t>(samples.size()) / def.channels;
    return ClipPtr(new AudioClip(std::move(def), std::move(samples), frames));
}

ClipPtr AudioClip::Make(AudioClipDef def, std::vector<float> samples) {
    return MakeChecked(std::move(def), std::move(samples));
}

ClipPtr AudioClip::Make(AudioClipDef def, std::vector<std::int16_t> samples) {
    return MakeChecked(std::move(def), std::move(samples));
}

std::span<const float> AudioClip::FloatSamples() const {
    const auto* samples = std::get_if<std::vector<float>>(&samples_);
    return samples ? std::span<const float>(*samples) : std::span<const float>();
}

std::span<const std::int16_t> AudioClip::Int16Samples() const {
    const auto* samples = std::get_if<std::vector<std::int16_t>>(&samples_);
    return samples ? std::span<const std::int16_t>(*samples) : std::span<const std::int16_t>();
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
    assert(frame >= 0 && frame < frames_ && channel >= 0 && channel < def_.channels);
    // Stereo frame 3, channel 1 is index 3 * 2 + 1 = 7.
    const auto index = static_cast<std::size_t>(frame * def_.channels + channel);
    if (const auto* floats = std::get_if<std::vector<float>>(&samples_)) return (*floats)[index];
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    return static_cast<float>(std::get<std::vector<std::int16_t>>(samples_)[index]) / 32768.0f;
}

}  // namespace stuntway
