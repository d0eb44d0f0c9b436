#pragma once
// The master bus of the OpenAL device: the game's sources are mixed by an OpenAL loopback
// device, and a thread of this class takes that mix in small blocks, runs it through the peak
// limiter and streams it to the real output (itself an OpenAL device, so that OpenAL Soft's
// output drivers, the wave writer among them, still apply). The limiter is why: OpenAL's own
// output limiter holds the mix only at full scale, where converters and speakers already
// distort, and cannot be set lower.
#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/Limiter.h"

namespace stuntway {

class MasterOutput {
public:
    /// Channels of the mix: the game's sounds are stereo at most.
    static constexpr int kChannels = 2;
    /// Frames per block streamed; kBlocks of them queued make the bus's latency.
    static constexpr int kBlockFrames = 512;
    static constexpr int kBlocks = 4;

    /// Opens the output `deviceName` (empty: the default) and a loopback device at its rate.
    /// nullptr when either cannot be opened; `whyNot` then gets the reason.
    [[nodiscard]] static std::unique_ptr<MasterOutput> Open(const std::string& deviceName, std::string* whyNot);
    ~MasterOutput();
    MasterOutput(const MasterOutput&) = delete;
    MasterOutput& operator=(const MasterOutput&) = delete;

    /// The context of the mixer the game's sources play on (made current by the caller).
    ALCcontext* MixerContext() const { return mixerContext_; }
    /// The output's name, as OpenAL gives it.
    std::string OutputName() const;

private:
    MasterOutput() = default;
    /// The streaming thread: renders, limits and queues blocks until asked to stop.
    void Stream();

    ALCdevice* output_ = nullptr;
    ALCcontext* outputContext_ = nullptr;
    ALCdevice* mixer_ = nullptr;
    ALCcontext* mixerContext_ = nullptr;
    int sampleRate_ = 44100;
    void (*render_)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    ALCboolean (*setThreadContext_)(ALCcontext*) = nullptr;
    std::atomic<bool> stop_{false};
    std::thread streamer_;
};

}  // namespace stuntway
