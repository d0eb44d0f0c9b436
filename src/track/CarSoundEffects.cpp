/*
 * Turns the car's state into sounds, in two ways. Events and hits start one-shots at once, while
 * the frame update feeds position, wheel contact and ride state to the cue tracker and plays what
 * it answers. The ride flags link the two: jump events set one, the coaster animation the other,
 * and the tracker gets them as a single riding state. Without a sound set the tracking goes on in
 * silence.
 */
#include "track/CarSoundEffects.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/anim/PathAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/CarController.h"
#include "services/AudioManager.h"
#include "track/PlayerData.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {

// Rises linearly from kSoftestHit at the damage threshold to 1 at kHardestHitKmh. Halfway between
// them a hit gets 0.45 + 0.55 * 0.5 = 0.725.
float CarSoundEffects::ImpactVolume(float speedKmh) {
    const float hardness = std::clamp((speedKmh - PlayerData::kDamageSpeedKmh) /
                                          (kHardestHitKmh - PlayerData::kDamageSpeedKmh),
                                      0.0f, 1.0f);
    return kSoftestHit + (1.0f - kSoftestHit) * hardness;
}

void CarSoundEffects::Impact(float speedKmh) {
    if (sounds) PlayOnce(sounds->impact, ImpactVolume(speedKmh));
}

// The callbacks capture this object, so the subscriptions are kept in members and released on
// deactivation.
void CarSoundEffects::OnActivate() {
    jumpStart_ = TriggerJumpFx::JumpFxStart.Subscribe([this] {
        jumpRide_ = true;
        if (sounds) PlayOnce(sounds->whoosh, 1.0f);
    });
    jumpStop_ = TriggerJumpFx::JumpFxStop.Subscribe([this] { jumpRide_ = false; });
    dropped_ = GameManager::PlayerHasDropped.Subscribe([this] {
        cues_.Reset();
        if (sounds) PlayOnce(sounds->respawn, 1.0f);
    });
}

void CarSoundEffects::OnDeactivate() {
    jumpStart_.Release();
    jumpStop_.Release();
    dropped_.Release();
    // A stop event sent while the component is inactive goes unheard, so a ride flag left set
    // would last into the next activation.
    jumpRide_ = false;
    coasterRide_ = false;
    cues_.Reset();
}

void CarSoundEffects::OnFirstFrame() {
    car_ = Object().GetComponent<CarController>();
    coaster_ = Object().GetComponent<PathAnimation>();
}

void CarSoundEffects::OnFrame() {
    const bool coasterNow = coaster_ && coaster_->IsPlaying();
    // Compares with the last frame's flag, so the whoosh plays only on the frame the ride starts.
    // It has to come before the flag is updated.
    if (coasterNow && !coasterRide_ && sounds) PlayOnce(sounds->whoosh, 1.0f);
    coasterRide_ = coasterNow;
    // Runs before the test for sounds, so the tracker misses no frame. A car without a controller
    // counts as standing on four wheels.
    const StuntCues cues = cues_.Next({.seconds = Time::Delta(),
                                       .position = Object().Position(),
                                       .wheelsOnGround = car_ ? car_->WheelsOnGround() : 4,
                                       .riding = jumpRide_ || coasterRide_});
    if (!sounds) return;
    if (cues.landing > 0.0f) PlayOnce(sounds->landing, cues.landing);
    if (cues.takeOff) PlayOnce(sounds->whoosh, 0.8f);
    const float effects = EffectsVolume();
    Hold(windSource.Get(), sounds->wind, cues.wind * effects, cues.windPitch);
    // The rails rumble louder the faster the car runs along them.
    const float rail = coasterRide_ && Time::Delta() > 0.0f ? std::clamp(cues_.Speed() / 25.0f, 0.5f, 1.0f) : 0.0f;
    Hold(railSource.Get(), sounds->railRumble, rail * effects, 0.8f + 0.4f * rail);
}

void CarSoundEffects::PlayOnce(const ClipPtr& clip, float volumeScale) const {
    if (AudioManager::Instance) AudioManager::Instance->PlayScaledSFX(clip, volumeScale);
}

// Falls back to the default volume when there is no manager or it has no effects source.
float CarSoundEffects::EffectsVolume() const {
    const AudioManager* manager = AudioManager::Instance.Get();
    const AudioSource* channel = manager ? manager->SfxSource() : nullptr;
    return channel ? channel->Volume() : AudioManager::kDefaultSfxVolume;
}

// A loop that sounds only while it is wanted: started when its volume rises above nothing,
// stopped when it falls back, so that a silent loop holds no voice.
void CarSoundEffects::Hold(AudioSource* source, const ClipPtr& clip, float volume, float pitch) const {
    if (!source || !clip || !source->Object().ActiveInHierarchy()) return;
    source->SetVolume(volume);
    source->SetPitch(pitch);
    if (volume > 0.0f && !source->IsPlaying()) {
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    } else if (volume <= 0.0f && source->IsPlaying()) {
        source->Stop();
    }
}

}  // namespace stuntway::game
