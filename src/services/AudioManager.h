#pragma once
// The long-lived player of all music and effects: two music channels that can be cross-faded,
// one channel for overlapping one-shots, and the two volumes the player sets in the settings,
// kept in stored settings across launches. The first instance survives scene changes; a later
// copy destroys itself.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {
class AudioSource;
}

namespace stuntway::game {

struct SoundAssetsManager;

class AudioManager : public Component {
public:
    static constexpr float kDefaultMusicVolume = 0.5f;
    static constexpr float kDefaultSfxVolume = 1.0f;

    /// The single live instance; empty until the first one is created.
    static inline Ref<AudioManager> Instance;

    /// The clips other components ask this manager to play.
    std::shared_ptr<SoundAssetsManager> soundClips;

    /// The stored music volume, 0.5 when none is stored. Writing only stores it.
    float SavedMusicVolume() const;
    void SetSavedMusicVolume(float volume);
    /// The stored effects volume, 1.0 when none is stored. Writing only stores it.
    float SavedSfxVolume() const;
    void SetSavedSfxVolume(float volume);

    void SetMusicVolume(float volume);
    /// Music under a pause menu plays at this share of the saved volume.
    static constexpr float kDuckedMusic = 0.3f;
    /// Lowers both music channels to kDuckedMusic of the saved volume, or brings them back.
    void DuckMusic(bool ducked);
    void SetSfxVolume(float volume);

    /// Plays `musicClip` on the active music channel at the saved music volume.
    void PlayMusic(const ClipPtr& musicClip, bool loopStatus);
    /// Fades the active channel out, swaps in `newClip` and fades it in, over `transitionTime`
    /// each way.
    void PlayMusicWithFade(const ClipPtr& newClip, float transitionTime);
    /// Starts `newClip` on the other channel and cross-fades to it over `transitionTime`; both
    /// volumes stay within the saved music volume throughout.
    void PlayMusicWithCrossFade(const ClipPtr& newClip, float transitionTime, bool loopStatus);
    /// Plays `clip` once on the effects channel; one-shots overlap.
    void PlaySFX(const ClipPtr& clip);
    /// The same; the clip plays at a volume scale of 1 whatever `volume` says, as every caller
    /// passes 1.
    void PlaySFX(const ClipPtr& clip, float volume);
    /// Plays `clip` once on the effects channel at `volumeScale` (0..1) of its volume: for the
    /// car's sounds, whose loudness follows how hard a hit or a landing is.
    void PlayScaledSFX(const ClipPtr& clip, float volumeScale);

    /// The channels, for the settings panel's tests and the inspector.
    AudioSource* MusicSource() const { return musicSource.Get(); }
    AudioSource* MusicSource2() const { return musicSource2.Get(); }
    AudioSource* SfxSource() const { return sfxSource.Get(); }
    /// The channel the next PlayMusic uses.
    AudioSource* ActiveMusicSource() const;

    void OnCreate() override;

private:
    Routine CrossFadeRoutine(Ref<AudioSource> originalSource, Ref<AudioSource> newSource,
                             float transitionTime);
    Routine FadeInRoutine(Ref<AudioSource> source, ClipPtr newClip, float transitionTime);

    Ref<AudioSource> musicSource;
    Ref<AudioSource> musicSource2;
    Ref<AudioSource> sfxSource;
    bool firstMusicSourceIsPlaying = false;
    const std::string _savedMusicVolume = "Saved_Music_Volume";
    const std::string _savedSfxVolume = "Saved_Sfx_Volume";
};

}  // namespace stuntway::game
