#pragma once
// A sound channel on a scene object: one clip with volume, loop and pitch, plus overlapping
// one-shots. It holds a device voice while it is active and enabled, and gives it back on
// deactivation and destruction, which stops what it plays; its settings stay, so a source that
// is activated again plays with them (and starts by itself when playOnActivate is set).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SourceId.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class AudioSystem;

class AudioSource : public Component {
public:
    /// Starts the clip whenever the source becomes active.
    bool playOnActivate = false;

    void SetClip(ClipPtr clip);
    const ClipPtr& Clip() const { return settings_.clip; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    float Volume() const { return settings_.volume; }
    void SetLoop(bool loop);
    bool Loop() const { return settings_.loop; }
    /// Clamped to AudioDevice::kMinPitch..kMaxPitch; the engine sound follows revolutions by it.
    void SetPitch(float pitch);
    float Pitch() const { return settings_.pitch; }

    /// Plays the clip from its start (or resumes it when paused). On an inactive source this
    /// is misuse: logged and ignored.
    void Play();
    void Stop();
    void Pause();
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip.
    double Position() const;
    /// Plays `clip` once over whatever the source plays, at Volume() × volumeScale.
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
    int OneShotCount() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    /// The device while this source holds a voice, else nullptr.
    AudioDevice* Voice() const;
    void Release();

    SourceSettings settings_;
    Ref<AudioSystem> system_;
    SourceId voice_;
};

}  // namespace stuntway
