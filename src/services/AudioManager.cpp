/*
 * Plays music on two channels that swap roles and effects on a third, starting from the stored
 * volumes. The flag firstMusicSourceIsPlaying selects the active music channel: a cross-fade flips
 * it, while plain playback and the simple fade follow it. Fades are routines that write channel
 * volumes every frame, so a volume set from outside during a fade lasts only until its next step.
 * Until OnCreate has added the channels, requests to play are dropped.
 */
#include "services/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"

namespace stuntway::game {

namespace {
// lo below lo, else hi above hi, else x; a saved volume below 0 therefore silences the fade
// instead of tripping std::clamp's precondition.
float ClampVolume(float x, float lo, float hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}
}  // namespace

void AudioManager::OnCreate() {
    if (!Instance) {
        Instance = Self<AudioManager>();
        Object().MarkPersistent();
    } else {
        Destroy(Object());
    }
    musicSource = &Object().AddComponent<AudioSource>();
    musicSource2 = &Object().AddComponent<AudioSource>();
    sfxSource = &Object().AddComponent<AudioSource>();
    sfxSource->SetVolume(SavedSfxVolume());
    // Comes after the channels are added: SetMusicVolume skips an empty channel, so an earlier
    // call would have no effect.
    SetMusicVolume(SavedMusicVolume());
    musicSource->SetLoop(true);
    musicSource2->SetLoop(true);
}

float AudioManager::SavedMusicVolume() const {
    return StoredSettings::Main().GetFloat(_savedMusicVolume, kDefaultMusicVolume);
}
void AudioManager::SetSavedMusicVolume(float volume) {
    StoredSettings::Main().SetFloat(_savedMusicVolume, volume);
}
float AudioManager::SavedSfxVolume() const {
    return StoredSettings::Main().GetFloat(_savedSfxVolume, kDefaultSfxVolume);
}
void AudioManager::SetSavedSfxVolume(float volume) {
    StoredSettings::Main().SetFloat(_savedSfxVolume, volume);
}

void AudioManager::SetMusicVolume(float volume) {
    if (musicSource) musicSource->SetVolume(volume);
    if (musicSource2) musicSource2->SetVolume(volume);
}

void AudioManager::DuckMusic(bool ducked) {
    // Works from the saved volume, not the current one, so repeated ducking does not compound: a
    // saved 0.5 gives 0.15 each time, and false restores 0.5.
    SetMusicVolume(SavedMusicVolume() * (ducked ? kDuckedMusic : 1.0f));
}

void AudioManager::SetSfxVolume(float volume) {
    if (sfxSource) sfxSource->SetVolume(volume);
}

AudioSource* AudioManager::ActiveMusicSource() const {
    // The flag starts false, so the first music plays on musicSource2.
    return firstMusicSourceIsPlaying ? musicSource.Get() : musicSource2.Get();
}

void AudioManager::PlayMusic(const ClipPtr& musicClip, bool loopStatus) {
    AudioSource* source = ActiveMusicSource();
    if (!source) return;
    source->SetClip(musicClip);
    // Set anew on each start, because a fade may have left this channel nearly silent.
    source->SetVolume(SavedMusicVolume());
    source->SetLoop(loopStatus);
    source->Play();
}

void AudioManager::PlayMusicWithFade(const ClipPtr& newClip, float transitionTime) {
    StartRoutine(FadeInRoutine(ActiveMusicSource(), newClip, transitionTime));
}

void AudioManager::PlayMusicWithCrossFade(const ClipPtr& newClip, float transitionTime, bool loopStatus) {
    Ref<AudioSource> outgoing = ActiveMusicSource();
    Ref<AudioSource> incoming = firstMusicSourceIsPlaying ? musicSource2 : musicSource;
    if (!outgoing || !incoming) return;
    outgoing->SetLoop(loopStatus);
    incoming->SetLoop(loopStatus);
    // Flipped only after both channels are picked; from here on PlayMusic addresses the incoming
    // one, even while the fade still runs.
    firstMusicSourceIsPlaying = !firstMusicSourceIsPlaying;
    incoming->SetClip(newClip);
    incoming->Play();
    StartRoutine(CrossFadeRoutine(outgoing, incoming, transitionTime));
}

void AudioManager::PlaySFX(const ClipPtr& clip) {
    if (sfxSource && clip) sfxSource->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlaySFX(const ClipPtr& clip, float /*volume*/) {
    PlaySFX(clip);
}

void AudioManager::PlayScaledSFX(const ClipPtr& clip, float volumeScale) {
    if (sfxSource && clip) sfxSource->PlayOneShot(clip, volumeScale);
}

Routine AudioManager::CrossFadeRoutine(Ref<AudioSource> originalSource, Ref<AudioSource> newSource,
                                       float transitionTime) {
    // The ceiling cuts the ramps rather than scaling them. With a saved volume of 0.5 and a
    // transition of 2 s, the old channel holds 0.5 until t = 1 and is at 0.25 at t = 1.5, while
    // the new one reaches 0.5 at t = 1 and stays there.
    for (float t = 0.0f; t < transitionTime; t += Time::Delta()) {
        const float ceiling = SavedMusicVolume();
        if (originalSource) originalSource->SetVolume(ClampVolume(1.0f - t / transitionTime, 0.0f, ceiling));
        if (newSource) newSource->SetVolume(ClampVolume(t / transitionTime, 0.0f, ceiling));
        co_await NextFrame();
    }
    if (originalSource) originalSource->Stop();
}

Routine AudioManager::FadeInRoutine(Ref<AudioSource> source, ClipPtr newClip, float transitionTime) {
    if (!source) co_return;
    if (!source->IsPlaying()) source->Play();
    for (float t = 0.0f; t < transitionTime; t += Time::Delta()) {
        source->SetVolume(ClampVolume(1.0f - t / transitionTime, 0.0f, SavedMusicVolume()));
        co_await NextFrame();
        // The channel may have been destroyed during the wait, so the reference is checked again
        // before the next use.
        if (!source) co_return;
    }
    source->Stop();
    source->SetClip(std::move(newClip));
    source->Play();
    for (float t = 0.0f; t < transitionTime; t += Time::Delta()) {
        source->SetVolume(ClampVolume(t / transitionTime, 0.0f, SavedMusicVolume()));
        co_await NextFrame();
        if (!source) co_return;
    }
}

}  // namespace stuntway::game
