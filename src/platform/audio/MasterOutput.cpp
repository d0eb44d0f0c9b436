/*
 * Carries the game's mix from an OpenAL loopback mixer through the peak limiter to the real
 * output. Open builds both devices and their contexts, then starts a thread that pulls blocks from
 * the mixer, limits them and queues them on one streaming source of the output. The two sides stay
 * apart because that thread sets its own current context, while the mixer's context is left for
 * the caller to make current. The destructor ends the thread before it takes down what the thread
 * uses.
 */
#include "platform/audio/MasterOutput.h"

#include <AL/alext.h>

#include <chrono>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace stuntway {

namespace {

constexpr ALenum kStereoFloat32 = 0x10011;  // AL_EXT_FLOAT32, which OpenAL Soft always offers

// Output limiter off where the extension exists: the bus's own limiter does that work, and a
// second one would only add its pumping.
std::vector<ALCint> WithoutOutputLimiter(ALCdevice* device, std::vector<ALCint> attributes) {
    // The list is read as pairs of key and value, so ALC_FALSE here is a value and does not end
    // the list, though it is 0 as well.
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE) {
        attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
        attributes.push_back(ALC_FALSE);
    }
    // A 0 in the place of a key ends the list, so nothing may be added after this.
    attributes.push_back(0);
    return attributes;
}

}  // namespace

std::unique_ptr<MasterOutput> MasterOutput::Open(const std::string& deviceName, std::string* whyNot) {
    // Returning early is enough to clean up: the half-built bus goes out of scope, and its
    // destructor skips the handles that are still null.
    auto fail = [whyNot](std::string reason) {
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };
    std::unique_ptr<MasterOutput> bus(new MasterOutput);
    bus->output_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!bus->output_) {
        return fail(deviceName.empty() ? "OpenAL opened no default output"
                                       : "OpenAL has no output '" + deviceName + "'");
    }
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    bus->render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A context per thread is what lets the streaming thread use the output while other threads
    // use the mixer, so the bus cannot work without it.
    bus->setThreadContext_ =
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    if (!openLoopback || !bus->render_ || !bus->setThreadContext_) return fail("the OpenAL library has no loopback mixing");

    bus->outputContext_ = alcCreateContext(bus->output_, WithoutOutputLimiter(bus->output_, {}).data());
    if (!bus->outputContext_) return fail("the OpenAL output gave no context");
    // The rate is read once the output has its context and is then asked of the mixer, so that
    // blocks pass from one to the other without resampling.
    alcGetIntegerv(bus->output_, ALC_FREQUENCY, 1, &bus->sampleRate_);
    if (bus->sampleRate_ <= 0) bus->sampleRate_ = 44100;

    bus->mixer_ = openLoopback(nullptr);
    if (!bus->mixer_) return fail("OpenAL opened no loopback mixer");
    const auto attributes = WithoutOutputLimiter(
        bus->mixer_, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                      bus->sampleRate_});
    bus->mixerContext_ = alcCreateContext(bus->mixer_, attributes.data());
    if (!bus->mixerContext_) return fail("the OpenAL loopback mixer gave no context");
    // Started last, because the thread reads the devices, contexts, rate and function pointers set
    // above without any lock.
    bus->streamer_ = std::thread(&MasterOutput::Stream, bus.get());
    return bus;
}

MasterOutput::~MasterOutput() {
    stop_ = true;
    // The thread renders from the mixer and plays on the output, so it must have ended before
    // either is closed. Each context then goes before its device.
    if (streamer_.joinable()) streamer_.join();
    if (mixerContext_) alcDestroyContext(mixerContext_);
    if (mixer_) alcCloseDevice(mixer_);
    if (outputContext_) alcDestroyContext(outputContext_);
    if (output_) alcCloseDevice(output_);
}

std::string MasterOutput::OutputName() const {
    const ALCchar* name = alcGetString(output_, ALC_DEVICE_SPECIFIER);
    return name ? name : "?";
}

void MasterOutput::Stream() {
    // This thread speaks to the output; every other thread's AL calls go to the mixer.
    setThreadContext_(outputContext_);
    const bool floats = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    ALuint source = 0;
    ALuint buffers[kBlocks] = {};
    // Clears any older error, so that the check below speaks only of the two calls after it.
    alGetError();
    alGenSources(1, &source);
    alGenBuffers(kBlocks, buffers);
    if (alGetError() != AL_NO_ERROR) {
        Log().error("audio: the master bus got no stream on the output; nothing will be heard");
        setThreadContext_(nullptr);
        return;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The mix is already in the output's channels: no panning of its own.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);

    // One limiter serves the whole stream: its delay line and gain carry over from block to block,
    // which keeps the joins smooth. At 44100 Hz it adds 132 frames, about 3 ms.
    Limiter limiter(kChannels, sampleRate_);
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames * kChannels));
    const auto fill = [&](ALuint buffer) {
        // A loopback device mixes only when asked, so these calls are what moves the game's
        // sources forward in time.
        render_(mixer_, block.data(), kBlockFrames);
        limiter.Process(block);
        if (floats) {
            alBufferData(buffer, kStereoFloat32, block.data(), static_cast<ALsizei>(block.size() * sizeof(float)),
                         sampleRate_);
        } else {
            const auto shorts = ToInt16(block);
            alBufferData(buffer, AL_FORMAT_STEREO16, shorts.data(),
                         static_cast<ALsizei>(shorts.size() * sizeof(std::int16_t)), sampleRate_);
        }
    };
    // Filling the whole queue before the start gives 4 × 512 = 2048 frames in hand, about 46 ms at
    // 44100 Hz.
    for (ALuint buffer : buffers) {
        fill(buffer);
        alSourceQueueBuffers(source, 1, &buffer);
    }
    alSourcePlay(source);
    // A quarter of a block: the queue never runs below three blocks while the machine keeps up.
    const auto nap = std::chrono::microseconds(250'000 * kBlockFrames / sampleRate_);
    // At 44100 Hz the nap is 2902 microseconds against a block of about 11.6 ms, so a played block
    // is soon refilled. It also bounds how long the destructor waits for the thread to see the
    // flag.
    while (!stop_) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            fill(buffer);
            alSourceQueueBuffers(source, 1, &buffer);
        }
        // A stream that ran dry stops; it starts again with what is queued.
        ALint state = AL_PLAYING;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(source);
        std::this_thread::sleep_for(nap);
    }
    alSourceStop(source);
    // Detaches the queued buffers, since OpenAL does not delete a buffer that a source still
    // holds.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(kBlocks, buffers);
    // Lets go of the context on this thread before the destructor destroys it.
    setThreadContext_(nullptr);
}

}  // namespace stuntway
