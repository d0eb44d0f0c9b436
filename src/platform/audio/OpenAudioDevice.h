#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace stuntway {

struct AudioDeviceOptions {
    bool headless = false;   ///< no sound device at all: the null device
    std::string deviceName;  ///< OpenAL output name; empty for the default one
};

/// The device the game plays through: OpenAL Soft when it opens, otherwise (and when headless)
/// the null device, announced with one info line. Never fails and never returns nullptr.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options);

}  // namespace stuntway
