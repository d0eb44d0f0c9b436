// The AudioSource component on the engine's virtual clock, through the null device.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipChecks.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace stuntway {
namespace {

using testing::Tone;

class AudioSourceTest : public testing::EngineFixture {
protected:
    // The base fixture is built before this initialiser runs, so engine() is ready for the system
    // to be added, and the reference member has to be bound here.
    AudioSourceTest() : audio(engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>())) {}

    AudioSource& MakeSource(std::string name = "speaker") {
        return Make(std::move(name)).AddComponent<AudioSource>();
    }
    // Counts the device's sources, which shows from outside whether a component has taken a voice
    // or given it back.
    std::size_t Voices() { return audio.Device().SourceCount(); }

    AudioSystem& audio;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheEngineClock) {
    AudioSource& source = MakeSource();
    source.SetClip(Tone("beep", 1.0));
    source.Play();
    RunFor(0.9);
    EXPECT_TRUE(source.IsPlaying());
    // The tolerance of 0.02 s allows a little more than one frame of 1/60 s.
    EXPECT_NEAR(source.Position(), 0.9, 0.02);
    RunFor(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SoundGoesOnInRealTimeWhileGameTimeIsStopped) {
    AudioSource& source = MakeSource();
    source.SetClip(Tone("beep", 1.0));
    source.Play();
    Time::SetScale(0.0f);
    // 1.2 s outlasts the 1.0 s clip, so a source driven by scaled time would still be at its start
    // and fail the check.
    RunFor(1.2);
    EXPECT_FALSE(source.IsPlaying());
    // The scale is set through a static call, so it is put back for whatever runs next. The check
    // above is an EXPECT, which lets even a failing run reach this line.
    Time::SetScale(1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    AudioSource& source = MakeSource();
    source.SetClip(Tone("music", 5.0));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Tone("fx", 0.5));
    source.PlayOneShot(Tone("fx", 0.5), 0.5f);
    EXPECT_EQ(source.OneShotCount(), 2);
    // 0.6 s outlasts both 0.5 s shots but is well inside the 5 s music, so only the shots may be
    // gone.
    RunFor(0.6);
    EXPECT_EQ(source.OneShotCount(), 0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip()->Name(), "music");
}

TEST_F(AudioSourceTest, SettingsMadeWhileInactiveApplyOnActivationAndStay) {
    SceneObject& object = Make("speaker");
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(Tone("music", 5.0));
    source.SetVolume(0.3f);
    source.SetLoop(true);
    source.SetPitch(1.25f);
    source.playOnActivate = true;
    // No device source exists yet, so the component itself has to hold the settings made above
    // until activation.
    EXPECT_EQ(Voices(), 0u);

    object.SetActive(true);
    ASSERT_EQ(Voices(), 1u);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.3f);

    // The second round shows that the settings outlive the voice: the device source goes, and a
    // later activation must restore clip, pitch and loop from the component.
    object.SetActive(false);
    EXPECT_EQ(Voices(), 0u) << "deactivation gives the voice back";
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "and activation plays again with the kept settings";
    EXPECT_FLOAT_EQ(source.Pitch(), 1.25f);
    EXPECT_TRUE(source.Loop());
}

TEST_F(AudioSourceTest, DestructionGivesTheVoiceBack) {
    AudioSource& source = MakeSource();
    source.SetClip(Tone("music", 5.0));
    source.Play();
    // This source has no clip and is never played, yet it counts as the second voice: an active
    // component holds one from the start.
    MakeSource("other");
    EXPECT_EQ(Voices(), 2u);
    Component::Destroy(source.Object());
    // The count is read only after a frame has run, by which time the destruction must have taken
    // effect. The source reference must not be used from here on.
    RunFrames(1);
    EXPECT_EQ(Voices(), 1u);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceIsReportedAndDoesNothing) {
    SceneObject& object = Make("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(Tone("beep", 1.0));
    object.SetActive(false);
    // Capturing starts after the setup, and both calls are made on the inactive object, so each
    // must leave its own warning naming that object.
    LogCapture log;
    source.Play();
    source.PlayOneShot(Tone("fx", 0.5));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("Play on the inactive AudioSource of 'speaker'", spdlog::level::warn));
    EXPECT_TRUE(log.Contains("PlayOneShot on the inactive AudioSource of 'speaker'", spdlog::level::warn));
}

TEST_F(AudioSourceTest, ValuesAreHeldToTheDeviceRanges) {
    AudioSource& source = MakeSource();
    source.SetVolume(3.0f);
    // Zero is raised to the lowest pitch and does not stop or freeze the source.
    source.SetPitch(0.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), AudioDevice::kMinPitch);
}

// A plain TEST, because the fixture above would add the AudioSystem whose absence is being tested.
TEST(AudioSourceWithoutSystem, StaysSilentAndSaysSoOnce) {
    Engine engine;
    LogCapture log;
    AudioSource& source = SceneObject::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(Tone("beep", 1.0));
    source.Play();
    engine.RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("found no audio system", spdlog::level::warn));
    // Setting a clip, playing and two frames must together leave a single line, so the warning may
    // not repeat per call or per frame. The capture starts after the engine is built, which keeps
    // its start-up lines out of the count.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace stuntway
