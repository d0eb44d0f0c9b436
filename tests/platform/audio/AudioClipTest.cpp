/*
 * Holds AudioClip::Make to its contract from both sides. A table of bad definitions must each give
 * a null clip and an error in the log, while good definitions must give clips that report their
 * frames, length and samples as they were passed in. LogCapture has to exist before Make is
 * called, since the refusal is read back from it.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

struct BadClip {
    const char* what;
    AudioClipDef def;
    std::size_t samples;
    const char* logged;
};

class AudioClipRefusal : public ::testing::TestWithParam<BadClip> {};

TEST_P(AudioClipRefusal, IsLoggedAndGivesNoClip) {
    LogCapture log;
    const auto& bad = GetParam();
    // The sample values are harmless, so only the definition or the count can be refused: 5
    // samples over 2 channels would be 2.5 frames.
    EXPECT_EQ(AudioClip::Make(bad.def, std::vector<float>(bad.samples, 0.1f)), nullptr);
    EXPECT_TRUE(log.Contains(bad.logged, spdlog::level::err)) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioClipRefusal,
    ::testing::Values(BadClip{"no name", {.name = ""}, 10, "has no name"},
                      BadClip{"three channels", {.name = "x", .channels = 3}, 9, "1 or 2 channels"},
                      BadClip{"zero rate", {.name = "x", .sampleRate = 0}, 10, "positive sample rate"},
                      BadClip{"no samples", {.name = "x"}, 0, "no samples"},
                      BadClip{"half a stereo frame", {.name = "x", .channels = 2}, 5, "partial frame"}));

TEST(AudioClip, StereoInt16ClipReportsFramesLengthAndSamplesAsFloats) {
    auto clip = AudioClip::Make({.name = "st", .channels = 2, .sampleRate = 4},
                                std::vector<std::int16_t>{16384, -32768, 0, 8192, 1, 2, 3, 4});
    ASSERT_NE(clip, nullptr);
    // Eight interleaved samples over 2 channels are 4 frames, which last 1.0 s at 4 frames a
    // second.
    EXPECT_EQ(clip->Frames(), 4);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    EXPECT_FALSE(clip->IsFloat());
    // Sample takes the frame, then the channel, and scales by 1/32768: 16384 reads as 0.5, and
    // frame 1, channel 1 is the fourth value, 8192, or 0.25.
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.25f);
    EXPECT_TRUE(clip->FloatSamples().empty());
}

TEST(AudioClip, EveryClipGetsItsOwnId) {
    auto a = AudioClip::Make({.name = "a"}, std::vector<float>{0.0f});
    auto b = AudioClip::Make({.name = "a"}, std::vector<float>{0.0f});
    // Name and samples are the same on purpose, so the id cannot be derived from either.
    EXPECT_NE(a->Id(), b->Id());
}

}  // namespace
}  // namespace stuntway
