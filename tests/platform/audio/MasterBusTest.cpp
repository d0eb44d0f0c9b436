// What reaches the output through the master bus: two clips at full scale, raised by the master
// gain, come out at the limiter's ceiling (-1 dBFS) and never over it. Its own program, because
// OpenAL Soft reads where its output goes once per process, and this one must write a file.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WaveCapture.h"
#include "support/TempDir.h"
#include "support/ThreadWait.h"

namespace stuntway {
namespace {

TEST(MasterBus, HoldsTheLoudestMixAtTheCeilingOnTheWayOut) {
    stuntway::testing::TempDir dir;
    const auto wav = dir.path() / "bus.wav";
    {
        auto capture = WaveCapture::Begin(wav, dir.path() / "alsoft.conf");
        ASSERT_NE(capture, nullptr);
        auto device = OpenAlAudioDevice::Open();
        ASSERT_NE(device, nullptr);
        std::vector<float> square(static_cast<std::size_t>(0.6 * 44100));
        for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 100) % 2 == 0 ? 0.95f : -0.95f;
        const auto clip = AudioClip::Make({.name = "full scale"}, std::move(square));
        const SourceId a = device->CreateSource();
        const SourceId b = device->CreateSource();
        for (const SourceId id : {a, b}) {
            device->SetClip(id, clip);
            device->Play(id);
        }
        ASSERT_TRUE(testing::WaitUntil([&] { return !device->IsPlaying(a) && !device->IsPlaying(b); }));
    }
    const auto sound = ReadSoundFile(wav);
    ASSERT_TRUE(sound);
    const float peak = std::ranges::max(sound->samples, {}, [](float s) { return std::abs(s); });
    constexpr float kCeiling = 0.8913f;
    EXPECT_LE(std::abs(peak), kCeiling + 2.0f / 32768.0f);
    EXPECT_GT(std::abs(peak), kCeiling - 0.02f) << "the mix went out far under the ceiling, or not at all";
}

}  // namespace
}  // namespace stuntway
