/*
 * Turns sampled poses into a checksummed byte block and back, and blends between samples for
 * playback. Encode writes through Writer and Decode reads through Reader in the same field order,
 * so a layout change must be made in both. Each moves a running position by the same quantised
 * steps, which keeps the two in agreement. Decode hands back a recording only if every sample
 * reads and no bytes remain.
 */
#include "track/GhostRecording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace stuntway::game {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'S', 'W', 'G', 'H'};
constexpr std::uint8_t kVersion = 1;
constexpr float kUnitsPerMetre = 100.0f;
constexpr float kRotationScale = 32767.0f;
// A step component of this value says the position follows in full.
constexpr std::int16_t kFullPosition = std::numeric_limits<std::int16_t>::min();
// Metres from the origin along any axis: far beyond any track, well inside a float's precision.
constexpr float kMaxCoordinate = 100'000.0f;
// Magic, version, interval in ms, sample count and first position: 23 bytes, so with the checksum
// the shortest input Decode looks into is 27 bytes.
constexpr std::size_t kHeaderBytes = 4 + 1 + 2 + 4 + 12;
constexpr std::size_t kTrailerBytes = 4;

// Works bit by bit, low bit first: 0u - (crc & 1u) is all ones for a set bit and zero otherwise,
// so the polynomial is mixed in only for a set bit.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class Writer {
public:
    // Copies the value in the machine's own byte order; sizeof(T) sets its width in the file, so
    // callers cast to a fixed-width type.
    template <class T>
    void Put(T value) {
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::memcpy(raw.data(), &value, sizeof(T));
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    void PutVec(glm::vec3 v) {
        for (int axis = 0; axis < 3; ++axis) Put(v[axis]);
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // at_ never passes the end, so this subtraction cannot wrap; a refused read leaves value
        // and at_ as they were.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetVec(glm::vec3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::int16_t Quantise(float value, float scale) {
    // Stopping at -32767 keeps -32768 free for kFullPosition. A step of 1.234 m at scale 100
    // becomes 123.
    return static_cast<std::int16_t>(std::clamp(std::round(value * scale), -32767.0f, 32767.0f));
}

bool FitsShortStep(glm::vec3 step) {
    const float longest = 32767.0f / kUnitsPerMetre;
    return std::abs(step.x) <= longest && std::abs(step.y) <= longest && std::abs(step.z) <= longest;
}

// w >= 0 names the same rotation and lets w be rebuilt from x, y and z.
glm::quat Canonical(glm::quat q) {
    q = glm::normalize(q);
    return q.w < 0.0f ? -q : q;
}

glm::quat RebuiltRotation(std::int16_t x, std::int16_t y, std::int16_t z) {
    glm::quat q;
    q.x = static_cast<float>(x) / kRotationScale;
    q.y = static_cast<float>(y) / kRotationScale;
    q.z = static_cast<float>(z) / kRotationScale;
    // Rounding can push the squares past 1, as with x = 32767 and y = 1; the max then gives w = 0
    // where the root would be NaN.
    q.w = std::sqrt(std::max(0.0f, 1.0f - q.x * q.x - q.y * q.y - q.z * q.z));
    return glm::normalize(q);
}

}  // namespace

bool GhostRecording::Add(const Pose& pose) {
    if (samples_.size() >= kMaxSamples) return false;
    samples_.push_back(pose);
    return true;
}

float GhostRecording::Duration() const {
    // Eleven samples span ten intervals, so 1 s. With no samples, size() - 1 would wrap.
    return samples_.empty() ? 0.0f : static_cast<float>(samples_.size() - 1) * kSampleSeconds;
}

Pose GhostRecording::PoseAt(float seconds) const {
    if (samples_.empty()) return {};
    // 0.25 s gives 2.5, halfway between samples 2 and 3.
    const float at = std::clamp(seconds / kSampleSeconds, 0.0f, static_cast<float>(samples_.size() - 1));
    const auto index = static_cast<std::size_t>(at);
    // The clamp lets index reach the last sample, which has no next one to blend with.
    if (index + 1 >= samples_.size()) return samples_.back();
    const float t = at - static_cast<float>(index);
    const Pose& a = samples_[index];
    const Pose& b = samples_[index + 1];
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

std::vector<std::uint8_t> GhostRecording::Encode() const {
    Writer out;
    out.bytes.assign(kMagic.begin(), kMagic.end());
    out.Put(kVersion);
    // 100 ms. Decode demands the same value, so changing kSampleSeconds makes it refuse recordings
    // stored before.
    out.Put(static_cast<std::uint16_t>(std::lround(kSampleSeconds * 1000.0f)));
    out.Put(static_cast<std::uint32_t>(samples_.size()));
    out.PutVec(samples_.empty() ? glm::vec3(0.0f) : samples_.front().position);
    // Steps are taken from the positions as the reader will rebuild them, so rounding never
    // adds up along a long run.
    glm::vec3 rebuilt = samples_.empty() ? glm::vec3(0.0f) : samples_.front().position;
    // Sample 0 writes only its rotation, as its position is in the header. Later ones take 12
    // bytes, or 20 with a full position.
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const Pose& sample = samples_[i];
        if (i > 0) {
            // At 0.004 m a sample, the first step rounds to 0 and rebuilt stays put; the next is
            // 0.008 m and rounds to 1 unit, making up the lost part.
            const glm::vec3 step = sample.position - rebuilt;
            if (FitsShortStep(step)) {
                glm::vec3 units;
                for (int axis = 0; axis < 3; ++axis) {
                    const std::int16_t q = Quantise(step[axis], kUnitsPerMetre);
                    out.Put(q);
                    units[axis] = static_cast<float>(q);
                }
                rebuilt += units / kUnitsPerMetre;
            } else {
                out.Put(kFullPosition);
                out.PutVec(sample.position);
                rebuilt = sample.position;
            }
        }
        const glm::quat q = Canonical(sample.rotation);
        out.Put(Quantise(q.x, kRotationScale));
        out.Put(Quantise(q.y, kRotationScale));
        out.Put(Quantise(q.z, kRotationScale));
    }
    // The argument is worked out before Put appends, so the checksum covers all but itself.
    out.Put(Crc32(out.bytes));
    return std::move(out.bytes);
}

std::optional<GhostRecording> GhostRecording::Decode(std::span<const std::uint8_t> bytes, std::string& whyNot) {
    // The size test comes first to keep the magic and trailer reads within the input. It also
    // covers the whole header, so the header's Get results below need no check.
    if (bytes.size() < kHeaderBytes + kTrailerBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        whyNot = "not a ghost recording";
        return std::nullopt;
    }
    const auto body = bytes.first(bytes.size() - kTrailerBytes);
    std::uint32_t crc = 0;
    std::memcpy(&crc, bytes.data() + body.size(), sizeof(crc));
    if (crc != Crc32(body)) {
        whyNot = "its checksum does not match (damaged or cut short)";
        return std::nullopt;
    }
    Reader in(body.subspan(kMagic.size()));
    std::uint8_t version = 0;
    std::uint16_t intervalMs = 0;
    std::uint32_t count = 0;
    glm::vec3 position{0.0f};
    in.Get(version);
    in.Get(intervalMs);
    in.Get(count);
    in.GetVec(position);
    if (version != kVersion || intervalMs != std::lround(kSampleSeconds * 1000.0f)) {
        whyNot = "version " + std::to_string(version) + " or sample interval " + std::to_string(intervalMs) +
                 " ms is not one this game reads";
        return std::nullopt;
    }
    // Bounded before reserve, so a wild count cannot ask for a huge allocation.
    if (count == 0 || count > kMaxSamples) {
        whyNot = std::to_string(count) + " samples";
        return std::nullopt;
    }
    GhostRecording recording;
    recording.samples_.reserve(count);
    // A checksum only says the file is as written, not that it was written by this game: every
    // position must be a number inside the world.
    auto inWorld = [](const glm::vec3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::abs(p.x) <= kMaxCoordinate &&
               std::abs(p.y) <= kMaxCoordinate && std::abs(p.z) <= kMaxCoordinate;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0) {
            std::int16_t step[3]{};
            bool read = in.Get(step[0]);
            if (read && step[0] == kFullPosition) {
                read = in.GetVec(position);
            } else {
                read = read && in.Get(step[1]) && in.Get(step[2]);
                position += glm::vec3(step[0], step[1], step[2]) / kUnitsPerMetre;
            }
            // Leaves samples_ short of count, which the test after the loop turns into a refusal.
            if (!read) break;
        }
        // Short steps add up, so each position is tested, not just those given in full.
        if (!inWorld(position)) {
            whyNot = "its sample " + std::to_string(i) + " lies outside the world";
            return std::nullopt;
        }
        std::int16_t x = 0, y = 0, z = 0;
        if (!in.Get(x) || !in.Get(y) || !in.Get(z)) break;
        recording.samples_.push_back({position, RebuiltRotation(x, y, z)});
    }
    if (recording.samples_.size() != count || in.Left() != 0) {
        whyNot = "its " + std::to_string(count) + " samples do not read as poses";
        return std::nullopt;
    }
    return recording;
}

}  // namespace stuntway::game
