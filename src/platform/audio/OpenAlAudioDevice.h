#pragma once
// A real sound device through OpenAL Soft. Clips become AL buffers, made on first use and
// deleted once no clip owner is left; every source is one AL source for its clip plus a small
// pool of AL sources for its one-shots, so that one-shots overlap on one logical source.
// The mix goes out through the master bus (MasterOutput) and its limiter. OpenAL keeps one
// current context per process, so only one of these may be open at a time.
#include <memory>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioDevice.h"

namespace stuntway {

class MasterOutput;

class OpenAlAudioDevice final : public AudioDevice {
public:
    /// One-shots that sound at once on one source; a further one-shot replaces the oldest.
    static constexpr std::size_t kMaxOneShotsPerSource = 6;
    /// The whole mix's gain over the clips' own levels, ahead of the master bus's limiter.
    static constexpr float kMasterGain = 1.4f;

    /// Opens the default output (or `deviceName`). Returns nullptr when no device or context can
    /// be opened, or another device is open (misuse, logged); `whyNot` then gets the reason.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName = {},
                                                                 std::string* whyNot = nullptr);
    ~OpenAlAudioDevice() override;

    std::string Name() const override;
    bool IsSilent() const override { return false; }
    void Update(double realSeconds) override;
    /// AL buffers held at the moment (one per clip in use); for tests and diagnostics.
    std::size_t BufferCount() const { return buffers_.size(); }

protected:
    bool OnCreate(std::uint32_t index) override;
    void OnDestroy(std::uint32_t index) override;
    void OnClipChanged(std::uint32_t index) override;
    void OnGainOrPitchChanged(std::uint32_t index) override;
    void OnLoopChanged(std::uint32_t index) override;
    void OnPlay(std::uint32_t index) override;
    void OnStop(std::uint32_t index) override;
    void OnPause(std::uint32_t index) override;
    Playback PlaybackOf(std::uint32_t index) const override;
    double PositionOf(std::uint32_t index) const override;
    void OnOneShot(std::uint32_t index, ClipPtr clip, float volumeScale) override;
    int OneShotsOf(std::uint32_t index) const override;

private:
    struct OneShotVoice {
        ALuint source = 0;
        ClipPtr clip;  ///< set while in use; keeps the buffer alive
        float volumeScale = 1.0f;
        std::uint64_t startOrder = 0;
    };
    struct Voice {
        ALuint source = 0;
        std::vector<OneShotVoice> oneShots;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    explicit OpenAlAudioDevice(std::unique_ptr<MasterOutput> master);
    /// The AL buffer of `clip`, made on first use; 0 (logged) when the upload fails.
    ALuint BufferFor(const ClipPtr& clip);
    /// A one-shot voice of `voice` to play on: a free one, a new one, or the oldest.
    OneShotVoice* TakeOneShotVoice(Voice& voice);
    void Release(OneShotVoice& shot);
    void ReleaseFinishedOneShots();
    void DeleteUnusedBuffers();

    std::unique_ptr<MasterOutput> master_;
    bool floatFormats_ = false;
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    std::uint64_t oneShotsStarted_ = 0;
};

}  // namespace stuntway
