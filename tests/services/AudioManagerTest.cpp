/*
 * Exercises music and effects playback on a null audio device, where volumes, clips and playing
 * states can be read without sound. Music has two channels and one of them is active: plain
 * playback uses the active channel, a cross-fade moves to the other and ramps both volumes, and a
 * fade swaps the clip in place. Fades advance with game time, so the tests step frames and read
 * the channels in between. Stored volumes are read when the manager is created and must be written
 * before that.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

// Holds 220,500 samples, five seconds at 44,100 a second, so a clip outlasts the one-second fades
// even with looping off. Each call makes a separate clip, which lets the tests compare clips by
// pointer.
ClipPtr Tone(const char* name) {
    return AudioClip::Make({.name = name, .use = ClipUse::Loop}, std::vector<float>(44100 * 5, 0.1f));
}

class AudioManagerTest : public testing::EngineFixture {
protected:
    // The audio system is added before a test can create a manager and its sources.
    AudioManagerTest() { engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>()); }

    AudioManager& MakeManager() {
        auto& manager = Make("Audio Manager").AddComponent<AudioManager>();
        // Set after AddComponent has returned, so the manager's creation must not depend on it.
        manager.soundClips = std::make_shared<SoundAssetsManager>();
        return manager;
    }

    ClipPtr a_ = Tone("a");
    ClipPtr b_ = Tone("b");
};

TEST_F(AudioManagerTest, FirstLaunchPlaysMusicAtHalfOnTheSecondChannel) {
    AudioManager& audio = MakeManager();
    EXPECT_FLOAT_EQ(audio.SfxSource()->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.MusicSource()->Volume(), 0.5f);
    EXPECT_TRUE(audio.MusicSource()->Loop());
    audio.PlayMusic(a_, true);
    EXPECT_TRUE(audio.MusicSource2()->IsPlaying());
    EXPECT_FALSE(audio.MusicSource()->IsPlaying());
    EXPECT_EQ(audio.MusicSource2()->Clip(), a_);
    EXPECT_FLOAT_EQ(audio.MusicSource2()->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, ChannelsStartAtTheStoredVolumesAndWritingOnlyStores) {
    engine().Settings().SetFloat("Saved_Music_Volume", 0.2f);
    engine().Settings().SetFloat("Saved_Sfx_Volume", 0.7f);
    AudioManager& audio = MakeManager();
    EXPECT_FLOAT_EQ(audio.MusicSource2()->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.SfxSource()->Volume(), 0.7f);
    audio.SetSavedMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(audio.SavedMusicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(audio.MusicSource2()->Volume(), 0.2f);
}

TEST_F(AudioManagerTest, ALaterCopyDestroysItselfAndTheFirstSurvives) {
    AudioManager& first = MakeManager();
    Make("Second Audio Manager").AddComponent<AudioManager>();
    // The surplus manager is removed in the course of a frame, so looking it up straight away
    // could still find it.
    RunFrames(1);
    EXPECT_EQ(AudioManager::Instance.Get(), &first);
    EXPECT_TRUE(first.Object().IsPersistent());
    EXPECT_EQ(SceneObject::Find("Second Audio Manager"), nullptr);
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheEffectsChannel) {
    AudioManager& audio = MakeManager();
    audio.PlaySFX(a_);
    audio.PlaySFX(b_, 1.0f);
    EXPECT_EQ(audio.SfxSource()->OneShotCount(), 2);
    // A null clip is ignored, so the count stays at two.
    audio.PlaySFX(nullptr);
    EXPECT_EQ(audio.SfxSource()->OneShotCount(), 2);
}

// A one-second cross-fade at the default music volume 0.5, at 60 frames a second: the old music
// holds at 0.5 for the first half while the new one rises, then falls while the new one holds.
struct FadePoint {
    int frames;
    float outgoing;
    float incoming;
};

TEST_F(AudioManagerTest, CrossFadeKeepsBothVolumesUnderTheMusicVolume) {
    AudioManager& audio = MakeManager();
    audio.PlayMusic(a_, true);
    // Fetched before the cross-fade because the roles swap there: the second channel is active
    // after PlayMusic and becomes the outgoing one.
    AudioSource* outgoing = audio.MusicSource2();
    AudioSource* incoming = audio.MusicSource();
    audio.PlayMusicWithCrossFade(b_, 1.0f, false);
    EXPECT_EQ(audio.ActiveMusicSource(), incoming);
    EXPECT_FALSE(incoming->Loop());
    // The false argument also clears the looping that PlayMusic had turned on for the old channel.
    EXPECT_FALSE(outgoing->Loop());
    // With t as the share of the fade done, outgoing is 0.5 * min(1, 2 * (1 - t)) and incoming is
    // 0.5 * min(1, 2 * t). Frame 45 gives t = 0.75, so 0.25 and 0.5; frame 59 gives 1/60 for
    // outgoing.
    const FadePoint points[] = {
        {0, 0.5f, 0.0f}, {15, 0.5f, 0.25f}, {30, 0.5f, 0.5f}, {45, 0.25f, 0.5f}, {59, 1.0f / 60.0f, 0.5f},
    };
    int ran = 0;
    for (const FadePoint& p : points) {
        // The table holds frame totals, so the steps run are 0, 15, 15, 15 and 14. The first row
        // reads the state right after the call.
        RunFrames(p.frames - ran);
        ran = p.frames;
        EXPECT_NEAR(outgoing->Volume(), p.outgoing, 1e-4f) << "after " << p.frames << " frames";
        EXPECT_NEAR(incoming->Volume(), p.incoming, 1e-4f) << "after " << p.frames << " frames";
        EXPECT_TRUE(outgoing->IsPlaying()) << "after " << p.frames << " frames";
    }
    // Frame sums carry rounding, so the end falls in the 60th or the 61st frame.
    RunFrames(2);
    EXPECT_FALSE(outgoing->IsPlaying());
    // The old channel keeps the value of its last fading frame, about 1/60, which is why the bound
    // is 0.02 and not zero.
    EXPECT_LT(outgoing->Volume(), 0.02f) << "no final volume is set";
    EXPECT_TRUE(incoming->IsPlaying());
    EXPECT_FLOAT_EQ(incoming->Volume(), 0.5f);
    EXPECT_EQ(incoming->Clip(), b_);
}

TEST_F(AudioManagerTest, CrossFadeOfNoTimeStopsTheOldMusicAtOnceAndSetsNoVolume) {
    AudioManager& audio = MakeManager();
    audio.PlayMusic(a_, true);
    // Neither 0 nor the music volume 0.5, so a write of either value would show.
    audio.MusicSource()->SetVolume(0.3f);
    audio.PlayMusicWithCrossFade(b_, 0.0f, true);
    EXPECT_FALSE(audio.MusicSource2()->IsPlaying());
    EXPECT_TRUE(audio.MusicSource()->IsPlaying());
    EXPECT_FLOAT_EQ(audio.MusicSource()->Volume(), 0.3f);
}

TEST_F(AudioManagerTest, CrossFadeHoldsWhileTimeStands) {
    AudioManager& audio = MakeManager();
    audio.PlayMusic(a_, true);
    Time::SetScale(0.0f);
    audio.PlayMusicWithCrossFade(b_, 1.0f, true);
    // Two seconds of frames, twice the fade's length, would finish it if it ran on unscaled time.
    RunFrames(120);
    EXPECT_FLOAT_EQ(audio.MusicSource2()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.MusicSource()->Volume(), 0.0f);
    EXPECT_TRUE(audio.MusicSource2()->IsPlaying());
    Time::SetScale(1.0f);
    RunFrames(61);
    EXPECT_FALSE(audio.MusicSource2()->IsPlaying());
}

TEST_F(AudioManagerTest, MusicDuringACrossFadeGoesToTheNewChannelAndTheOldOneStillStops) {
    AudioManager& audio = MakeManager();
    audio.PlayMusic(a_, true);
    audio.PlayMusicWithCrossFade(b_, 0.5f, true);
    RunFrames(10);
    const ClipPtr c = Tone("c");
    audio.PlayMusic(c, true);
    EXPECT_EQ(audio.MusicSource()->Clip(), c);
    // The half-second fade needs 30 frames and 40 have now run. The fade goes on after the clip
    // change and stops the old channel alone.
    RunFrames(30);
    EXPECT_FALSE(audio.MusicSource2()->IsPlaying());
    EXPECT_TRUE(audio.MusicSource()->IsPlaying());
}

TEST_F(AudioManagerTest, FadeSwapsTheClipOnTheSameChannel) {
    AudioManager& audio = MakeManager();
    audio.PlayMusic(a_, true);
    audio.PlayMusicWithFade(b_, 0.5f);
    RunFrames(15);
    EXPECT_EQ(audio.MusicSource2()->Clip(), a_);
    // Now 31 frames have run, just over the half second given, and the clip has changed. The next
    // 40 leave time for the volume to climb back to 0.5.
    RunFrames(16);
    EXPECT_EQ(audio.MusicSource2()->Clip(), b_);
    EXPECT_TRUE(audio.MusicSource2()->IsPlaying());
    RunFrames(40);
    EXPECT_FLOAT_EQ(audio.MusicSource2()->Volume(), 0.5f);
    EXPECT_EQ(audio.ActiveMusicSource(), audio.MusicSource2());
}

}  // namespace
}  // namespace stuntway::game
