#pragma once
// The sound output the game plays through. A device owns sources; a source plays one clip at a
// time (its volume, loop and pitch apply to it) plus any number of overlapping one-shots, which
// take the source's volume and pitch times their own volume scale. Backends: OpenAlAudioDevice
// (a real device) and NullAudioDevice (headless, or when no device opens), both behind this
// interface so another platform can bring its own.
//
// The public calls check their ids and values here, once, and keep the settings that every
// backend shares; backends implement the protected hooks. Misuse (an unknown or destroyed id, a
// value that is not a number) is logged and ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SourceId.h"

namespace stuntway {

/// What a source plays with; volume 0..1, pitch > 0 (1 is the clip's own speed).
struct SourceSettings {
    ClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
};

class AudioDevice {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    /// "null", or "OpenAL Soft: <device name>".
    virtual std::string Name() const = 0;
    /// True when nothing is heard (the null device).
    virtual bool IsSilent() const = 0;

    /// A new source: no clip, volume 1, no loop, pitch 1, stopped. An empty id means the backend
    /// ran out of voices (logged).
    [[nodiscard]] SourceId CreateSource();
    /// Stops the source and frees its voices; its id reads as unknown from now on.
    void DestroySource(SourceId id);
    bool IsValid(SourceId id) const;
    std::size_t SourceCount() const { return liveSources_; }

    /// Changing the clip stops the source (clip and one-shots); setting the clip it already has
    /// changes nothing.
    void SetClip(SourceId id, ClipPtr clip);
    /// Clamped to 0..1; applies at once to the playing clip and the playing one-shots.
    void SetVolume(SourceId id, float volume);
    void SetLoop(SourceId id, bool loop);
    /// Clamped to kMinPitch..kMaxPitch; applies at once to the clip and the one-shots.
    void SetPitch(SourceId id, float pitch);
    /// The settings of a source; defaults for an unknown id.
    const SourceSettings& Settings(SourceId id) const;

    /// Plays the clip from its start, or resumes it (and the one-shots) when paused. A source
    /// without a clip stays stopped.
    void Play(SourceId id);
    /// Stops the clip and the one-shots of the source.
    void Stop(SourceId id);
    /// Holds the clip and the one-shots where they are until Play.
    void Pause(SourceId id);
    bool IsPlaying(SourceId id) const;
    bool IsPaused(SourceId id) const;
    /// Seconds into the clip, in the clip's own time (0 when stopped).
    double Position(SourceId id) const;

    /// Plays `clip` once on the source at volume × `volumeScale` (clamped to 0..1), over
    /// whatever else the source plays; the clip and loop setting of the source are untouched.
    void PlayOneShot(SourceId id, ClipPtr clip, float volumeScale);
    /// One-shots of the source still sounding.
    int OneShotCount(SourceId id) const;

    /// Called once a frame with the real time that passed: the null device moves its clock,
    /// the OpenAL device reclaims finished one-shot voices and buffers no clip needs any more.
    virtual void Update(double realSeconds) = 0;

protected:
    enum class Playback { Stopped, Playing, Paused };

    const SourceSettings& SettingsAt(std::uint32_t index) const { return slots_[index].settings; }

    /// Backend hooks, called with the index of a live source after its settings are updated.
    virtual bool OnCreate(std::uint32_t index) = 0;
    virtual void OnDestroy(std::uint32_t index) = 0;
    virtual void OnClipChanged(std::uint32_t index) = 0;
    virtual void OnGainOrPitchChanged(std::uint32_t index) = 0;
    virtual void OnLoopChanged(std::uint32_t index) = 0;
    virtual void OnPlay(std::uint32_t index) = 0;
    virtual void OnStop(std::uint32_t index) = 0;
    virtual void OnPause(std::uint32_t index) = 0;
    virtual Playback PlaybackOf(std::uint32_t index) const = 0;
    virtual double PositionOf(std::uint32_t index) const = 0;
    virtual void OnOneShot(std::uint32_t index, ClipPtr clip, float volumeScale) = 0;
    virtual int OneShotsOf(std::uint32_t index) const = 0;

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool live = false;
        SourceSettings settings;
    };

    /// The slot index of a live source, or nothing after logging `operation` as misuse.
    std::optional<std::uint32_t> Find(SourceId id, const char* operation) const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveSources_ = 0;
};

}  // namespace stuntway
