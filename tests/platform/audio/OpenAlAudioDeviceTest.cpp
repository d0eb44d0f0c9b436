// The OpenAL Soft backend on its "null" output driver: real AL sources and buffers, no sound.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/ClipChecks.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/OpenAudioDevice.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

using testing::Tone;

// Long enough that nothing ends on its own while a test runs: the AL device mixes in real time.
constexpr double kLong = 30.0;

// A ramp that repeats every 40 samples, 200 times a second at 8000 Hz. Its highest value is 39 *
// 500 = 19500, which fits in 16 bits.
ClipPtr Int16Tone(std::string name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000), 0);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 40) * 500);
    return AudioClip::Make({.name = std::move(name), .sampleRate = 8000}, std::move(samples));
}

class OpenAl : public ::testing::Test {
protected:
    // The variable has to be set before a device is opened. The last argument, 0, leaves alone a
    // driver that the environment already names.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
    void SetUp() override {
        device = OpenAlAudioDevice::Open();
        // A fatal failure in SetUp skips the test body, so the tests can use device without
        // checking it.
        ASSERT_NE(device, nullptr) << "OpenAL Soft's null driver did not open";
    }

    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAl, OpensAsARealDeviceAndOnlyOnceAtATime) {
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(device->Name().rfind("OpenAL Soft: ", 0), 0u) << device->Name();
    EXPECT_FALSE(device->IsSilent());
    LogCapture log;
    std::string whyNot;
    // The fixture's device is still open, so this second one must be refused, with the reason
    // given both to the caller and in the log.
    EXPECT_EQ(OpenAlAudioDevice::Open({}, &whyNot), nullptr);
    EXPECT_EQ(whyNot, "another OpenAL device is open");
    EXPECT_TRUE(log.Contains("while another OpenAL device is open", spdlog::level::warn));
    // The first device has to be closed before another can open. The one opened next is a
    // temporary and is gone before the following test's SetUp needs its turn.
    device.reset();
    EXPECT_NE(OpenAlAudioDevice::Open(), nullptr);
}

TEST_F(OpenAl, FloatAndInt16ClipsPlayPauseResumeAndStop) {
    // Both sample formats go through the same steps, since each has to reach AL in a form it can
    // play.
    for (const auto& clip : {Tone("float", kLong), Int16Tone("int16", kLong)}) {
        const SourceId id = device->CreateSource();
        device->SetClip(id, clip);
        device->SetVolume(id, 0.5f);
        device->SetPitch(id, 1.5f);
        device->Play(id);
        EXPECT_TRUE(device->IsPlaying(id)) << clip->Name();
        device->Pause(id);
        EXPECT_TRUE(device->IsPaused(id)) << clip->Name();
        device->Play(id);
        EXPECT_TRUE(device->IsPlaying(id)) << clip->Name();
        device->Stop(id);
        EXPECT_FALSE(device->IsPlaying(id)) << clip->Name();
        EXPECT_DOUBLE_EQ(device->Position(id), 0.0);
    }
}

TEST_F(OpenAl, OneShotsOverlapUpToThePoolAndStopWithTheSource) {
    const SourceId id = device->CreateSource();
    const auto shot = Tone("shot", kLong);
    device->PlayOneShot(id, shot, 1.0f);
    device->PlayOneShot(id, shot, 0.5f);
    device->PlayOneShot(id, shot, 0.25f);
    EXPECT_EQ(device->OneShotCount(id), 3);
    // Three shots are already running, so this asks for three more than the pool holds. The count
    // must stop at the limit and not grow or fall.
    for (std::size_t i = 0; i < OpenAlAudioDevice::kMaxOneShotsPerSource; ++i)
        device->PlayOneShot(id, shot, 1.0f);
    EXPECT_EQ(device->OneShotCount(id), static_cast<int>(OpenAlAudioDevice::kMaxOneShotsPerSource));
    device->Stop(id);
    EXPECT_EQ(device->OneShotCount(id), 0);
}

TEST_F(OpenAl, AClipHasOneBufferWhileUsedAndNoneOnceNoOneHoldsIt) {
    auto clip = Tone("shared", 1.0);
    const SourceId a = device->CreateSource();
    const SourceId b = device->CreateSource();
    device->SetClip(a, clip);
    device->SetClip(b, clip);
    EXPECT_EQ(device->BufferCount(), 1u);
    // An update must not drop the buffer while sources still hold the clip, even though neither is
    // playing.
    device->Update(0.0);
    EXPECT_EQ(device->BufferCount(), 1u);
    device->SetClip(a, nullptr);
    device->DestroySource(b);
    // This pointer is the last holder, after one source has let go of the clip and the other is
    // destroyed. The count is read after an update, which is when the buffer must be gone.
    clip.reset();
    device->Update(0.0);
    EXPECT_EQ(device->BufferCount(), 0u);
}

TEST(OpenAudioDevice, FallsBackToTheSilentDeviceWithOneInfoLine) {
    // Set here because this suite does not use the fixture that sets it above.
    setenv("ALSOFT_DRIVERS", "null", 0);
    struct Case {
        AudioDeviceOptions options;
        const char* line;
    };
    for (const auto& row :
         {Case{{.headless = true}, "headless, running silent"},
          Case{{.deviceName = "no such output"},
               "no sound device (OpenAL has no output 'no such output'), running silent"}}) {
        // A fresh capture for each row, so that the line count below covers one opening only.
        LogCapture log;
        auto device = OpenAudioDevice(row.options);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->IsSilent());
        EXPECT_TRUE(log.Contains(row.line, spdlog::level::info)) << row.line;
        // The reason for falling back is part of the one info line, so the failed attempt may not
        // log a line of its own.
        EXPECT_EQ(log.Lines().size(), 1u) << row.line;
    }
}

TEST(OpenAudioDevice, OpensOpenAlWhenItCan) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    LogCapture log;
    auto device = OpenAudioDevice({});
    EXPECT_FALSE(device->IsSilent());
    EXPECT_TRUE(log.Contains("playing through OpenAL Soft"));
}

}  // namespace
}  // namespace stuntway
