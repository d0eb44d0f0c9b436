#pragma once
// The engine's sound: owns the device and moves it on once a frame, in the animation moment of
// the frame order, by the frame's real time (music and effects go on while the game's time
// scale is 0, as under a pause menu). AudioSource components play through it.
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OpenAudioDevice.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class AudioSystem final : public EngineSystem, public Lifetime {
public:
    /// Opens a device as `options` say; falls back to the null device (see OpenAudioDevice).
    explicit AudioSystem(const AudioDeviceOptions& options);
    /// Plays through `device`, which must not be null.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);

    /// The audio system of the running engine, or nullptr when there is no engine or it has no
    /// audio system.
    static AudioSystem* Current();

    AudioDevice& Device() { return *device_; }
    void OnAnimate(double scaledDelta, double realDelta) override;

private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace stuntway
