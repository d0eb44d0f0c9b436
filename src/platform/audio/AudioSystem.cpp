/*
 * Takes its device from OpenAudioDevice or from the caller and passes the real delta of OnAnimate
 * to the device's Update, ignoring the scaled one; Current() looks the system up through the
 * engine.
 */
#include "platform/audio/AudioSystem.h"

#include <cassert>

#include "platform/engine/Engine.h"

namespace stuntway {

AudioSystem::AudioSystem(const AudioDeviceOptions& options) : device_(OpenAudioDevice(options)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    assert(device_ && "AudioSystem needs a device");
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::OnAnimate(double, double realDelta) {
    device_->Update(realDelta);
}

}  // namespace stuntway
