// The car's stunt sounds reach the speakers: the wind loop sounds while the car is fast and stops
// when it stands or the game is paused; rides, respawns and hits play their one-shots on the
// audio manager's effects channel.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Time.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "support/EngineFixture.h"
#include "track/CarSoundEffects.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

ClipPtr Tone(const char* name, ClipUse use) {
    return AudioClip::Make({.name = name, .use = use}, std::vector<float>(44100 * 3, 0.1f));
}

class CarSoundEffectsTest : public testing::EngineFixture {
protected:
    CarSoundEffectsTest() {
        engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        audio_ = &Make("Audio Manager").AddComponent<AudioManager>();
        audio_->soundClips = std::make_shared<SoundAssetsManager>();
        car_ = &Make("Car");
        effects_ = &car_->AddComponent<CarSoundEffects>();
        effects_->windSource = &Make("Wind Sound", car_).AddComponent<AudioSource>();
        effects_->railSource = &Make("Rail Sound", car_).AddComponent<AudioSource>();
        effects_->sounds = std::make_shared<StuntSounds>(StuntSounds{
            .impact = Tone("impact", ClipUse::Once),
            .landing = Tone("landing", ClipUse::Once),
            .wind = Tone("wind", ClipUse::Loop),
            .whoosh = Tone("whoosh", ClipUse::Once),
            .railRumble = Tone("rail", ClipUse::Loop),
            .respawn = Tone("respawn", ClipUse::Once),
        });
        RunFrames(1);
    }
    ~CarSoundEffectsTest() override { Time::SetScale(1.0f); }

    // Moves the car along at `speed` m/s for `frames` frames.
    void Drive(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            x_ += speed / 60.0f;
            car_->SetPosition({x_, 0.0f, 0.0f});
            RunFrames(1);
        }
    }

    int Shots() const { return audio_->SfxSource()->OneShotCount(); }

    AudioManager* audio_ = nullptr;
    SceneObject* car_ = nullptr;
    CarSoundEffects* effects_ = nullptr;
    float x_ = 0.0f;
};

TEST_F(CarSoundEffectsTest, TheWindBlowsAtSpeedAndStopsStandingOrPaused) {
    Drive(40.0f, 60);
    AudioSource& wind = *effects_->windSource;
    EXPECT_TRUE(wind.IsPlaying());
    EXPECT_EQ(wind.Clip(), effects_->sounds->wind);
    EXPECT_GT(wind.Volume(), 0.4f);
    Drive(0.0f, 60);
    EXPECT_FALSE(wind.IsPlaying());

    Drive(40.0f, 60);
    ASSERT_TRUE(wind.IsPlaying());
    Time::SetScale(0.0f);
    RunFrames(2);
    EXPECT_FALSE(wind.IsPlaying()) << "the wind went on under the pause menu";
    EXPECT_FALSE(effects_->railSource->IsPlaying()) << "no coaster, no rails";
}

TEST_F(CarSoundEffectsTest, RidesRespawnsAndHitsPlayOnTheEffectsChannel) {
    ASSERT_EQ(Shots(), 0);
    TriggerJumpFx::JumpFxStart.Raise();
    EXPECT_EQ(Shots(), 1);
    TriggerJumpFx::JumpFxStop.Raise();
    GameManager::PlayerHasDropped.Raise();
    EXPECT_EQ(Shots(), 2);
    effects_->Impact(60.0f);
    EXPECT_EQ(Shots(), 3);
    // Harder hits are louder, from the softest hit that costs health to the hardest.
    EXPECT_FLOAT_EQ(CarSoundEffects::ImpactVolume(20.0f), CarSoundEffects::kSoftestHit);
    EXPECT_LT(CarSoundEffects::ImpactVolume(50.0f), CarSoundEffects::ImpactVolume(90.0f));
    EXPECT_FLOAT_EQ(CarSoundEffects::ImpactVolume(300.0f), 1.0f);
    // A car that is put away hears nothing more.
    car_->SetActive(false);
    GameManager::PlayerHasDropped.Raise();
    EXPECT_EQ(Shots(), 3);
}

}  // namespace
}  // namespace stuntway::game
