/*
 * Tries OpenAL first and falls back to the silent null device, so each path hands the caller a
 * device.
 */
#include "platform/audio/OpenAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/engine/Log.h"

namespace stuntway {

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options) {
    if (options.headless) {
        Log().info("audio: headless, running silent");
        return std::make_unique<NullAudioDevice>();
    }
    std::string whyNot;
    // A nullptr from Open makes this test false and leaves its reason in whyNot for the log line
    // below.
    if (auto device = OpenAlAudioDevice::Open(options.deviceName, &whyNot)) {
        Log().info("audio: playing through {}", device->Name());
        return device;
    }
    Log().info("audio: no sound device ({}), running silent", whyNot);
    return std::make_unique<NullAudioDevice>();
}

}  // namespace stuntway
