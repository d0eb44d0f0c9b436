// The null device keeps every source's state on the clock it is advanced by; the game and the
// headless tests rely on clips ending, looping and overlapping there as on a real device.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/ClipChecks.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

using testing::Tone;

class NullDevice : public ::testing::Test {
protected:
    // With no argument the source is given a null clip, which the tests of clipless sources use.
    SourceId Source(ClipPtr clip = nullptr) {
        const SourceId id = device.CreateSource();
        device.SetClip(id, std::move(clip));
        return id;
    }
    // Advances like the engine does: one update per 1/60 s frame.
    void Run(double seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a frame: 0.3 s
        // is 18 updates and 0.45 s is 27.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) device.Update(1.0 / 60.0);
    }

    NullAudioDevice device;
};

TEST_F(NullDevice, NewSourceHasDefaultsAndStaysStoppedWithoutAClip) {
    const SourceId id = Source();
    const SourceSettings& settings = device.Settings(id);
    EXPECT_EQ(settings.clip, nullptr);
    EXPECT_FLOAT_EQ(settings.volume, 1.0f);
    EXPECT_FALSE(settings.loop);
    EXPECT_FLOAT_EQ(settings.pitch, 1.0f);
    device.Play(id);
    EXPECT_FALSE(device.IsPlaying(id));
    // Silence is a property of this device and does not depend on whether a source is playing.
    EXPECT_TRUE(device.IsSilent());
}

// One input goes to both setters, because the ranges differ: 1.7 is cut to 1.0 as a volume but
// kept as a pitch, and 0.0 is a valid volume but is raised to kMinPitch as a pitch.
struct Clamp {
    float in;
    float volume;
    float pitch;
};

// Takes the device and helpers from the fixture and adds only the parameter, so table tests and
// plain tests share one setup.
class NullDeviceClamp : public NullDevice, public ::testing::WithParamInterface<Clamp> {};

TEST_P(NullDeviceClamp, VolumeAndPitchAreHeldToTheirRanges) {
    const SourceId id = Source();
    device.SetVolume(id, GetParam().in);
    device.SetPitch(id, GetParam().in);
    EXPECT_FLOAT_EQ(device.Settings(id).volume, GetParam().volume);
    EXPECT_FLOAT_EQ(device.Settings(id).pitch, GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(Table, NullDeviceClamp,
                         ::testing::Values(Clamp{-0.5f, 0.0f, AudioDevice::kMinPitch},
                                           Clamp{0.0f, 0.0f, AudioDevice::kMinPitch}, Clamp{0.3f, 0.3f, 0.3f},
                                           Clamp{1.0f, 1.0f, 1.0f}, Clamp{1.7f, 1.0f, 1.7f},
                                           Clamp{12.0f, 1.0f, AudioDevice::kMaxPitch}));

TEST_F(NullDevice, NotANumberIsRefusedAndLeavesTheValue) {
    LogCapture log;
    const SourceId id = Source();
    // Setting 0.4 first tells a kept value from a reset one, since the default volume is 1.0.
    device.SetVolume(id, 0.4f);
    // NaN compares false with both bounds and would pass through a plain clamp, so it has to be
    // refused by a check of its own.
    device.SetVolume(id, std::nanf(""));
    device.SetPitch(id, std::nanf(""));
    EXPECT_FLOAT_EQ(device.Settings(id).volume, 0.4f);
    EXPECT_FLOAT_EQ(device.Settings(id).pitch, 1.0f);
    EXPECT_TRUE(log.Contains("not a number", spdlog::level::err));
}

// playingAt and stoppedAt are seconds on the device's clock on either side of length / pitch. A
// 1.0 s clip at pitch 2.0 ends at 0.5 s, between 0.45 and 0.55; at pitch 0.5 it ends at 2.0 s.
struct Ending {
    double length;
    float pitch;
    double playingAt;
    double stoppedAt;
};

class NullDeviceEnding : public NullDevice, public ::testing::WithParamInterface<Ending> {};

TEST_P(NullDeviceEnding, AClipEndsAfterItsLengthAtItsPitch) {
    const auto& row = GetParam();
    const SourceId id = Source(Tone("t", row.length));
    device.SetPitch(id, row.pitch);
    device.Play(id);
    Run(row.playingAt);
    EXPECT_TRUE(device.IsPlaying(id));
    // Runs only the remainder, as the clock has already reached playingAt.
    Run(row.stoppedAt - row.playingAt);
    EXPECT_FALSE(device.IsPlaying(id));
    // A clip that has ended reads as back at its start, not as resting at its length.
    EXPECT_DOUBLE_EQ(device.Position(id), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Table, NullDeviceEnding,
                         ::testing::Values(Ending{1.0, 1.0f, 0.95, 1.05}, Ending{1.0, 2.0f, 0.45, 0.55},
                                           Ending{1.0, 0.5f, 1.95, 2.05}, Ending{0.25, 1.0f, 0.2, 0.3}));

TEST_F(NullDevice, ALoopWrapsAndEndsAtTheEndOfThePassOnceLoopingIsOff) {
    const SourceId id = Source(Tone("loop", 1.0));
    device.SetLoop(id, true);
    device.Play(id);
    // 150 updates make two whole passes and half of a third, so the position is 0.5 and not 2.5.
    Run(2.5);
    EXPECT_TRUE(device.IsPlaying(id));
    EXPECT_NEAR(device.Position(id), 0.5, 1e-6);
    // Turning the loop off must not cut the pass under way: from 0.5 the next 0.45 s reach 0.95,
    // still playing, and 0.1 s more crosses the end.
    device.SetLoop(id, false);
    Run(0.45);
    EXPECT_TRUE(device.IsPlaying(id));
    Run(0.1);
    EXPECT_FALSE(device.IsPlaying(id));
}

TEST_F(NullDevice, PauseHoldsThePlaceAndPlayResumesThere) {
    const SourceId id = Source(Tone("t", 1.0));
    device.Play(id);
    Run(0.3);
    device.Pause(id);
    // Five seconds are far longer than the clip, so any time leaking into the pause would finish
    // it.
    Run(5.0);
    EXPECT_TRUE(device.IsPaused(id));
    EXPECT_FALSE(device.IsPlaying(id));
    EXPECT_NEAR(device.Position(id), 0.3, 1e-6);
    device.Play(id);
    Run(0.6);
    EXPECT_TRUE(device.IsPlaying(id));
    // 0.3 s before the pause and 0.6 s after it add up to 0.9; a restart would read 0.6.
    EXPECT_NEAR(device.Position(id), 0.9, 1e-6);
}

TEST_F(NullDevice, PlayWhilePlayingStartsAgainFromTheTop) {
    const SourceId id = Source(Tone("t", 1.0));
    device.Play(id);
    Run(0.8);
    // Without the restart the clip would be over, as 0.8 + 0.5 passes its 1.0 s. After it the
    // position counts from this call alone. Play thus resumes a paused source but rewinds a
    // playing one.
    device.Play(id);
    Run(0.5);
    EXPECT_TRUE(device.IsPlaying(id));
    EXPECT_NEAR(device.Position(id), 0.5, 1e-6);
}

TEST_F(NullDevice, OneShotsOverlapOnOneSourceAndEachEndsAfterItsOwnLength) {
    const SourceId id = Source(Tone("music", 1.0));
    device.SetLoop(id, true);
    device.Play(id);
    // The shots start at 0, 0.2 and 0.3 s and so end at 0.5, 0.7 and 1.3 s; the counts below are
    // read between those ends.
    device.PlayOneShot(id, Tone("short", 0.5), 1.0f);
    Run(0.2);
    device.PlayOneShot(id, Tone("short", 0.5), 0.5f);
    Run(0.1);
    device.PlayOneShot(id, Tone("long", 1.0), 1.0f);
    EXPECT_EQ(device.OneShotCount(id), 3);
    Run(0.25);  // 0.55 s: the first has ended
    EXPECT_EQ(device.OneShotCount(id), 2);
    Run(0.2);  // 0.75 s: the second too
    EXPECT_EQ(device.OneShotCount(id), 1);
    Run(0.6);  // 1.35 s: all done, the music goes on
    EXPECT_EQ(device.OneShotCount(id), 0);
    EXPECT_TRUE(device.IsPlaying(id));
}

TEST_F(NullDevice, OneShotsNeedNoClipOnTheSourceAndStopWithIt) {
    const SourceId id = Source();
    device.PlayOneShot(id, Tone("a", 1.0), 1.0f);
    device.PlayOneShot(id, Tone("b", 1.0), 1.0f);
    EXPECT_EQ(device.OneShotCount(id), 2);
    // IsPlaying speaks for the source's own clip only, so running one-shots do not make it true.
    EXPECT_FALSE(device.IsPlaying(id));
    device.Stop(id);
    EXPECT_EQ(device.OneShotCount(id), 0);
}

TEST_F(NullDevice, APausedSourceHoldsItsOneShots) {
    const SourceId id = Source(Tone("music", 1.0));
    device.Play(id);
    device.PlayOneShot(id, Tone("fx", 0.3), 1.0f);
    device.Pause(id);
    // Longer than the 0.3 s shot, which would be gone if a pause held only the main clip. After
    // Play it needs its full time again.
    Run(1.0);
    EXPECT_EQ(device.OneShotCount(id), 1);
    device.Play(id);
    Run(0.35);
    EXPECT_EQ(device.OneShotCount(id), 0);
}

TEST_F(NullDevice, ChangingTheClipStopsTheSourceButSettingTheSameOneDoesNot) {
    const auto clip = Tone("a", 1.0);
    const SourceId id = Source(clip);
    device.Play(id);
    // Handing over the clip already set must leave playback alone, so callers may repeat SetClip
    // without causing a break in the sound.
    device.SetClip(id, clip);
    EXPECT_TRUE(device.IsPlaying(id));
    device.SetClip(id, Tone("b", 1.0));
    EXPECT_FALSE(device.IsPlaying(id));
}

TEST_F(NullDevice, ADestroyedSourceStaysGoneWhenItsSlotIsReused) {
    LogCapture log;
    const SourceId old = Source(Tone("a", 1.0));
    device.DestroySource(old);
    const SourceId reused = Source(Tone("b", 1.0));
    // Both ids share an index, yet only one is valid, so an id must hold more than its index.
    // Otherwise a stale id could start or stop the sound of the slot's new owner.
    EXPECT_EQ(reused.index, old.index);
    EXPECT_FALSE(device.IsValid(old));
    EXPECT_TRUE(device.IsValid(reused));
    device.Play(old);
    EXPECT_FALSE(device.IsPlaying(reused));
    EXPECT_TRUE(log.Contains("Play on a source that does not exist", spdlog::level::err));
    EXPECT_EQ(device.SourceCount(), 1u);
}

TEST_F(NullDevice, TheEmptyIdIsIgnoredQuietly) {
    LogCapture log;
    device.Play(SourceId{});
    device.SetVolume(SourceId{}, 0.5f);
    EXPECT_FALSE(device.IsPlaying(SourceId{}));
    // A default id is a quiet no-op, unlike the id of a destroyed source, which logs an error.
    // Code that has no source yet can call the device without filling the log.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace stuntway
