#pragma once
// A run of the player's car as poses sampled every kSampleSeconds of race time, the first at the
// start signal, and its compact file form: a header, the first position in full, then each
// sample as a centimetre step from the one before and the rotation's x, y, z in 1/32767ths (w
// kept positive), 12 bytes a sample, and a CRC-32 over everything before it. A step too long for
// the short form (the car put back at a checkpoint) is written in full behind a marker.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "track/TrackLayout.h"

namespace stuntway::game {

class GhostRecording {
public:
    static constexpr float kSampleSeconds = 0.1f;
    /// The longest run kept: beyond it the recording stops growing.
    static constexpr std::size_t kMaxSamples = static_cast<std::size_t>(20 * 60 / kSampleSeconds);

    /// Appends the pose at the next sample time; false once the recording is full.
    bool Add(const Pose& pose);
    /// The pose at `seconds` of race time, between the samples around it; the first pose before
    /// the start and the last after the end. A recording without samples gives a default pose.
    Pose PoseAt(float seconds) const;
    /// Race seconds from the first sample to the last.
    float Duration() const;
    std::size_t SampleCount() const { return samples_.size(); }
    const std::vector<Pose>& Samples() const { return samples_; }

    std::vector<std::uint8_t> Encode() const;
    /// The recording in `bytes`, or nothing with the reason in `whyNot`: a wrong header or
    /// version, a length that does not match, a checksum that does not, or no samples at all.
    static std::optional<GhostRecording> Decode(std::span<const std::uint8_t> bytes, std::string& whyNot);

private:
    std::vector<Pose> samples_;
};

}  // namespace stuntway::game
