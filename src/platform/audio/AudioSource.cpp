/*
 * Keeps a source's settings on the component and mirrors them to a device voice while one is held.
 * The setters store the value first and forward it only when Voice() yields a device, so changes
 * made while inactive wait for OnActivate to replay them. Playback calls go straight to the
 * device; without one, queries answer false or zero and commands have no effect beyond a possible
 * warning. OnDeactivate and OnDestroy both end in Release.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace stuntway {

AudioDevice* AudioSource::Voice() const {
    AudioSystem* system = system_.Get();
    return system && voice_ ? &system->Device() : nullptr;
}

void AudioSource::SetClip(ClipPtr clip) {
    settings_.clip = std::move(clip);
    if (AudioDevice* device = Voice()) device->SetClip(voice_, settings_.clip);
}

void AudioSource::SetVolume(float volume) {
    // Tested before the clamp because std::clamp hands a NaN back unchanged: its comparisons are
    // all false.
    if (std::isnan(volume)) {
        Log().error("audio: SetVolume on '{}' with a value that is not a number", Name());
        return;
    }
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = Voice()) device->SetVolume(voice_, settings_.volume);
}

void AudioSource::SetLoop(bool loop) {
    settings_.loop = loop;
    if (AudioDevice* device = Voice()) device->SetLoop(voice_, loop);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        Log().error("audio: SetPitch on '{}' with a value that is not a number", Name());
        return;
    }
    settings_.pitch = std::clamp(pitch, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    if (AudioDevice* device = Voice()) device->SetPitch(voice_, settings_.pitch);
}

// Warns only when the component is inactive; an active one without a voice had its failure logged
// at activation.
void AudioSource::Play() {
    if (AudioDevice* device = Voice()) {
        device->Play(voice_);
    } else if (!IsActiveAndEnabled()) {
        Log().warn("audio: Play on the inactive AudioSource of '{}'", Name());
    }
}

void AudioSource::Stop() {
    if (AudioDevice* device = Voice()) device->Stop(voice_);
}

void AudioSource::Pause() {
    if (AudioDevice* device = Voice()) device->Pause(voice_);
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = Voice();
    return device && device->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
    const AudioDevice* device = Voice();
    return device && device->IsPaused(voice_);
}

double AudioSource::Position() const {
    const AudioDevice* device = Voice();
    return device ? device->Position(voice_) : 0.0;
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
    if (AudioDevice* device = Voice()) {
        device->PlayOneShot(voice_, std::move(clip), volumeScale);
    } else if (!IsActiveAndEnabled()) {
        Log().warn("audio: PlayOneShot on the inactive AudioSource of '{}'", Name());
    }
}

int AudioSource::OneShotCount() const {
    const AudioDevice* device = Voice();
    return device ? device->OneShotCount(voice_) : 0;
}

void AudioSource::OnActivate() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        Log().warn("audio: the AudioSource of '{}' found no audio system and stays silent", Name());
        return;
    }
    AudioDevice& device = system->Device();
    voice_ = device.CreateSource();
    // system_ is still unset here, so after a failed creation Voice() keeps answering nullptr.
    if (!voice_) return;
    system_ = system;
    // The new source starts with defaults, so the stored settings are replayed, and before Play,
    // which does nothing without a clip.
    device.SetClip(voice_, settings_.clip);
    device.SetVolume(voice_, settings_.volume);
    device.SetLoop(voice_, settings_.loop);
    device.SetPitch(voice_, settings_.pitch);
    if (playOnActivate) device.Play(voice_);
}

void AudioSource::OnDeactivate() {
    Release();
}

void AudioSource::OnDestroy() {
    Release();
}

// May run twice in a row: the second pass finds no voice and only clears empty members.
void AudioSource::Release() {
    if (AudioDevice* device = Voice()) device->DestroySource(voice_);
    voice_ = SourceId{};
    system_.Reset();
}

}  // namespace stuntway
