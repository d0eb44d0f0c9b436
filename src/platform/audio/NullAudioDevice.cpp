/*
 * Simulates playback with positions instead of sound: the hooks set a voice's state, and Update
 * hands the elapsed time to Advance, which moves clips and one-shots on and ends or wraps them.
 * Voices use the same indices as the base class's slots, whose settings supply pitch, loop and
 * clip.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

namespace stuntway {

bool NullAudioDevice::OnCreate(std::uint32_t index) {
    if (index >= voices_.size()) voices_.resize(index + 1);
    voices_[index] = Voice{};
    return true;
}

void NullAudioDevice::OnPlay(std::uint32_t index) {
    Voice& voice = voices_[index];
    // Only a paused voice keeps its position; a playing one restarts.
    if (voice.playback != Playback::Paused) voice.position = 0.0;
    voice.playback = Playback::Playing;
}

void NullAudioDevice::OnStop(std::uint32_t index) {
    voices_[index].playback = Playback::Stopped;
    voices_[index].position = 0.0;
    voices_[index].oneShots.clear();
}

void NullAudioDevice::OnPause(std::uint32_t index) {
    if (voices_[index].playback == Playback::Playing) voices_[index].playback = Playback::Paused;
}

void NullAudioDevice::OnOneShot(std::uint32_t index, ClipPtr clip, float) {
    // A one-shot on a paused source starts when the source resumes, as it would on a real mixer.
    voices_[index].oneShots.push_back(OneShot{std::move(clip)});
}

int NullAudioDevice::OneShotsOf(std::uint32_t index) const {
    return static_cast<int>(voices_[index].oneShots.size());
}

void NullAudioDevice::Update(double realSeconds) {
    if (realSeconds <= 0.0) return;
    // Freed slots are stopped and hold no one-shots, so walking them costs nothing.
    for (std::uint32_t index = 0; index < voices_.size(); ++index) Advance(index, realSeconds);
}

void NullAudioDevice::Advance(std::uint32_t index, double seconds) {
    Voice& voice = voices_[index];
    if (voice.playback == Playback::Paused) return;
    const SourceSettings& settings = SettingsAt(index);
    // Positions count in clip time: 0.5 s at pitch 2 moves them by 1 s.
    const double clipSeconds = seconds * settings.pitch;
    // Done before the Playing check below, since one-shots also run on a stopped source.
    std::erase_if(voice.oneShots, [clipSeconds](OneShot& shot) {
        shot.position += clipSeconds;
        return shot.position >= shot.clip->Length();
    });
    if (voice.playback != Playback::Playing) return;
    const double length = settings.clip->Length();
    voice.position += clipSeconds;
    if (voice.position < length) return;
    if (settings.loop) {
        // Keeps the overshoot, even over several loops: 2.5 s in a 1 s clip becomes 0.5 s.
        voice.position = std::fmod(voice.position, length);
    } else {
        voice.playback = Playback::Stopped;
        voice.position = 0.0;
    }
}

}  // namespace stuntway
