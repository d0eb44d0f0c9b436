#pragma once
// A piece of sound in memory: named, mono or stereo, 32-bit float or 16-bit integer samples.
// Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) between the
// assets that list them, the sources that play them and the device buffers made from them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace stuntway {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

/// How a clip is meant to be used; loops are made so that their end runs into their start.
enum class ClipUse { Once, Loop };

/// The fields of a clip, checked by AudioClip::Make.
struct AudioClipDef {
    std::string name;
    int channels = 1;        ///< 1 (mono) or 2 (stereo, interleaved left/right)
    int sampleRate = 44100;  ///< frames per second
    ClipUse use = ClipUse::Once;
};

/// Samples in -1..1 as 16-bit integers, rounded to the nearest step; what lies outside is
/// clipped.
std::vector<std::int16_t> ToInt16(std::span<const float> samples);

class AudioClip {
public:
    /// Makes a clip from interleaved samples in -1..1. Misuse (no name, a channel count other
    /// than 1 or 2, a sample rate of 0 or less, a sample count that is not a whole number of
    /// frames, no samples) is logged and yields nullptr.
    [[nodiscard]] static ClipPtr Make(AudioClipDef def, std::vector<float> samples);
    [[nodiscard]] static ClipPtr Make(AudioClipDef def, std::vector<std::int16_t> samples);

    const std::string& Name() const { return def_.name; }
    int Channels() const { return def_.channels; }
    int SampleRate() const { return def_.sampleRate; }
    ClipUse Use() const { return def_.use; }
    bool IsLoop() const { return def_.use == ClipUse::Loop; }
    bool IsFloat() const { return std::holds_alternative<std::vector<float>>(samples_); }
    std::int64_t Frames() const { return frames_; }
    /// Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(frames_) / def_.sampleRate; }
    /// A process-unique number; devices key their buffers by it.
    std::uint64_t Id() const { return id_; }

    /// Interleaved samples; empty span when the clip holds the other sample type.
    std::span<const float> FloatSamples() const;
    std::span<const std::int16_t> Int16Samples() const;
    /// Sample `frame` of `channel` as a float in -1..1, whatever the stored type.
    float Sample(std::int64_t frame, int channel) const;

private:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;
    AudioClip(AudioClipDef def, Samples samples, std::int64_t frames);
    template <class T>
    static ClipPtr MakeChecked(AudioClipDef def, std::vector<T> samples);

    AudioClipDef def_;
    Samples samples_;
    std::int64_t frames_ = 0;
    std::uint64_t id_ = 0;
};

}  // namespace stuntway
