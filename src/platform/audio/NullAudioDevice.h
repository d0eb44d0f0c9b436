#pragma once
// The silent device: used headless and whenever no sound device opens. It keeps every source's
// state on a clock that Update advances, so the game and the tests see clips end after their
// length (divided by pitch), loops wrap, and one-shots finish, exactly as on a real device.
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace stuntway {

class NullAudioDevice final : public AudioDevice {
public:
    std::string Name() const override { return "null"; }
    bool IsSilent() const override { return true; }
    void Update(double realSeconds) override;

protected:
    bool OnCreate(std::uint32_t index) override;
    void OnDestroy(std::uint32_t) override {}
    void OnClipChanged(std::uint32_t) override {}
    void OnGainOrPitchChanged(std::uint32_t) override {}
    void OnLoopChanged(std::uint32_t) override {}
    void OnPlay(std::uint32_t index) override;
    void OnStop(std::uint32_t index) override;
    void OnPause(std::uint32_t index) override;
    Playback PlaybackOf(std::uint32_t index) const override { return voices_[index].playback; }
    double PositionOf(std::uint32_t index) const override { return voices_[index].position; }
    void OnOneShot(std::uint32_t index, ClipPtr clip, float volumeScale) override;
    int OneShotsOf(std::uint32_t index) const override;

private:
    struct OneShot {
        ClipPtr clip;
        double position = 0.0;
    };
    struct Voice {
        Playback playback = Playback::Stopped;
        double position = 0.0;
        std::vector<OneShot> oneShots;
    };

    void Advance(std::uint32_t index, double seconds);

    std::vector<Voice> voices_;
};

}  // namespace stuntway
