#pragma once
// The sounds of the player's car apart from its engine: hits scaled by how hard they are,
// landing thumps scaled by the landing speed, wind rising with speed, a whoosh on take-off and
// at the start of every ride, the rail rumble of a coaster ride and the cue of a respawn.
// One-shots go to the audio manager's effects channel; the wind and the rumble loop on two
// sources of their own (children of the car) that follow the effects volume.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "services/StuntSounds.h"
#include "track/StuntSoundCues.h"

namespace stuntway {
class AudioSource;
class CarController;
class PathAnimation;
}  // namespace stuntway

namespace stuntway::game {

class CarSoundEffects : public Component {
public:
    /// Hits from this speed (km/h) on sound at full strength.
    static constexpr float kHardestHitKmh = 110.0f;
    static constexpr float kSoftestHit = 0.45f;

    std::shared_ptr<const StuntSounds> sounds;
    /// Loop sources for the wind and the coaster's rails.
    Ref<AudioSource> windSource;
    Ref<AudioSource> railSource;

    /// A hit that cost health, at the car's speed then (the damage's own threshold applies).
    void Impact(float speedKmh);
    /// Volume scale of a hit at `speedKmh`.
    static float ImpactVolume(float speedKmh);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void PlayOnce(const ClipPtr& clip, float volumeScale) const;
    /// The effects channel's volume: the loops follow the player's setting.
    float EffectsVolume() const;
    void Hold(AudioSource* source, const ClipPtr& clip, float volume, float pitch) const;

    Ref<CarController> car_;
    Ref<PathAnimation> coaster_;
    StuntSoundCues cues_;
    bool jumpRide_ = false;
    bool coasterRide_ = false;
    Subscription jumpStart_;
    Subscription jumpStop_;
    Subscription dropped_;
};

}  // namespace stuntway::game
