// Every clip the game plays: named, audible, unclipped, balanced in loudness, and seamless
// where it loops.
#include <algorithm>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "platform/audio/ClipChecks.h"
#include "platform/audio/Synthesiser.h"
#include "platform/engine/Log.h"

namespace stuntway {
namespace {

using testing::MeasureSeam;
using testing::Peak;
using testing::Rms;

// Builds the clips on first use and keeps them for the whole test process, as building them for
// each test would repeat the work. The transparent comparison lets find take a string_view without
// making a string.
const std::map<std::string, ClipPtr, std::less<>>& Clips() {
    static const auto clips = [] {
        std::map<std::string, ClipPtr, std::less<>> byName;
        for (const auto& clip : Synthesiser().BuildAll()) {
            // A clip that failed to build is left out, so it shows up as a missing name in the
            // test below and does not crash here.
            if (clip) byName[clip->Name()] = clip;
        }
        return byName;
    }();
    return clips;
}

// One row per clip; the length limits are inclusive, and use decides which of the loop or once
// checks the clip also goes through.
struct Expected {
    std::string_view name;
    ClipUse use;
    double minSeconds;
    double maxSeconds;
};

// Tunes run long enough not to tire by repetition, a mode's tune about a level's length;
// effects are short and to the point.
const Expected kExpected[] = {
    {Synthesiser::kMenuTheme, ClipUse::Loop, 60.0, 120.0},
    {Synthesiser::kPresentMode, ClipUse::Loop, 45.0, 120.0},
    {Synthesiser::kPostApocalypticMode, ClipUse::Loop, 45.0, 120.0},
    {Synthesiser::kFutureMode, ClipUse::Loop, 45.0, 120.0},
    {Synthesiser::kLevelComplete, ClipUse::Loop, 60.0, 120.0},
    {Synthesiser::kLevelFail, ClipUse::Once, 2.0, 10.0},
    {Synthesiser::kButtonPress, ClipUse::Once, 0.03, 0.3},
    {Synthesiser::kBrakeScreech, ClipUse::Once, 0.4, 2.5},
    {Synthesiser::kFinish, ClipUse::Once, 0.5, 3.0},
    {Synthesiser::kGlassBreak, ClipUse::Once, 0.4, 2.5},
    {Synthesiser::kCoins, ClipUse::Once, 0.3, 2.0},
    {Synthesiser::kEngineStart, ClipUse::Once, 0.8, 3.0},
    {Synthesiser::kEngineLoop, ClipUse::Loop, 0.3, 3.0},
    {Synthesiser::kCountdownBeep, ClipUse::Once, 0.1, 0.5},
    {Synthesiser::kImpact, ClipUse::Once, 0.3, 1.5},
    {Synthesiser::kLandingThump, ClipUse::Once, 0.2, 1.0},
    {Synthesiser::kWindLoop, ClipUse::Loop, 1.0, 8.0},
    {Synthesiser::kWhoosh, ClipUse::Once, 0.4, 2.0},
    {Synthesiser::kRailRumble, ClipUse::Loop, 0.5, 4.0},
    {Synthesiser::kRespawnCue, ClipUse::Once, 0.3, 1.5},
};

TEST(Synthesiser, BuildsEveryClipTheGameNamesUnderItsName) {
    // With the sizes equal, a clip added to the synthesiser fails here until it gets a row, and so
    // cannot escape the checks driven by the table.
    ASSERT_EQ(Synthesiser::ClipNames().size(), std::size(kExpected));
    for (const auto& expected : kExpected) {
        const auto found = Clips().find(expected.name);
        ASSERT_NE(found, Clips().end()) << expected.name;
        EXPECT_EQ(found->second->Name(), expected.name);
    }
}

std::vector<Expected> Used(ClipUse use) {
    std::vector<Expected> rows;
    std::ranges::copy_if(kExpected, std::back_inserter(rows),
                         [use](const Expected& e) { return e.use == use; });
    return rows;
}

class SynthesisedClip : public ::testing::TestWithParam<Expected> {
protected:
    // at() throws on a missing name, which fails that test before a clip is read. It takes a
    // std::string, hence the conversion.
    const AudioClip& Clip() const { return *Clips().at(std::string(GetParam().name)); }
};
// These add nothing of their own. Tables are bound to a fixture by its name, so separate types let
// the seam check run on loops only and the silence check on one-time clips only.
class SynthesisedLoop : public SynthesisedClip {};
class SynthesisedOnce : public SynthesisedClip {};

TEST_P(SynthesisedClip, IsAudibleUnclippedAndOfItsLength) {
    const AudioClip& clip = Clip();
    EXPECT_EQ(clip.Use(), GetParam().use);
    EXPECT_GE(clip.Length(), GetParam().minSeconds);
    EXPECT_LE(clip.Length(), GetParam().maxSeconds);
    EXPECT_GT(Rms(clip), 0.02f) << "too quiet";
    // Under full scale with room to spare, so the 16-bit conversion never clips either.
    EXPECT_LE(Peak(clip), 0.95f);
}

TEST_P(SynthesisedLoop, RunsOnFromItsEndIntoItsStartWithoutAClick) {
    const AudioClip& clip = Clip();
    // Each channel is measured by itself, since a click may sit in just one of them.
    for (int channel = 0; channel < clip.Channels(); ++channel) {
        const auto seam = MeasureSeam(clip, channel);
        EXPECT_LE(seam.miss, seam.interior) << "channel " << channel;
    }
}

TEST_P(SynthesisedOnce, EndsInSilence) {
    const AudioClip& clip = Clip();
    for (int channel = 0; channel < clip.Channels(); ++channel) {
        // Only the last frame matters: playback stops there, and a level well away from zero would
        // be heard as a click.
        EXPECT_LT(std::abs(clip.Sample(clip.Frames() - 1, channel)), 0.01f);
    }
}

// Turns clip names into test names, so they must be unique within a table and use only letters,
// digits and underscores.
auto ClipName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Table, SynthesisedClip, ::testing::ValuesIn(kExpected), ClipName);
INSTANTIATE_TEST_SUITE_P(Table, SynthesisedLoop, ::testing::ValuesIn(Used(ClipUse::Loop)), ClipName);
INSTANTIATE_TEST_SUITE_P(Table, SynthesisedOnce, ::testing::ValuesIn(Used(ClipUse::Once)), ClipName);

TEST(Synthesiser, KeepsTheClipsWithinARangeOfLoudness) {
    // RMS of the loudest 0.4 s, as the mastering measures it: no clip should drown the others.
    // The engine sits under everything and the screen tunes (menu, result, failure) carry a
    // screen alone, so they are mastered to their place in the mix instead (MixLevelsTest).
    float quietest = 1.0f, loudest = 0.0f;
    for (const auto& [name, clip] : Clips()) {
        if (name == Synthesiser::kEngineLoop || name == Synthesiser::kMenuTheme || name == Synthesiser::kLevelComplete ||
            name == Synthesiser::kLevelFail)
            continue;
        const auto window = static_cast<std::int64_t>(0.4 * clip->SampleRate());
        double best = 0.0;
        for (std::int64_t start = 0; start + window <= clip->Frames() || start == 0; start += window / 4) {
            double sum = 0.0;
            const auto end = std::min(clip->Frames(), start + window);
            for (std::int64_t f = start; f < end; ++f) sum += clip->Sample(f, 0) * clip->Sample(f, 0);
            best = std::max(best, sum / static_cast<double>(end - start));
        }
        const auto level = static_cast<float>(std::sqrt(best));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(quietest, 0.06f);
    EXPECT_LT(loudest / quietest, 2.5f);
}

TEST(Synthesiser, GivesTheSameSamplesEveryTime) {
    const Synthesiser synthesiser({.parallel = false});
    for (const auto name : {Synthesiser::kFutureMode, Synthesiser::kGlassBreak}) {
        const auto again = synthesiser.Build(name);
        const auto& first = *Clips().at(std::string(name));
        ASSERT_EQ(again->Frames(), first.Frames());
        ASSERT_FALSE(first.Int16Samples().empty()) << name;
        EXPECT_TRUE(std::ranges::equal(again->Int16Samples(), first.Int16Samples())) << name;
    }
}

TEST(Synthesiser, TheEngineLoopHoldsWholeEngineCycles) {
    // Four cylinders fire twice a revolution: at the loop's rpm it must hold whole firings.
    const AudioClip& loop = *Clips().at(std::string(Synthesiser::kEngineLoop));
    // Two firings a revolution and 60 seconds a minute give rpm / 30 firings a second; 900 rpm,
    // for example, would be 30.
    const double firings = loop.Length() * Synthesiser::kEngineLoopRpm / 30.0;
    // A clip has a whole number of frames, so its length can miss the exact cycle by a fraction of
    // one; the tolerance allows for that.
    EXPECT_NEAR(firings, std::round(firings), 0.01);
}

TEST(Synthesiser, AnUnknownNameIsLoggedAndGivesNoClip) {
    LogCapture log;
    EXPECT_EQ(Synthesiser().Build("kazoo_solo"), nullptr);
    EXPECT_TRUE(log.Contains("no clip named 'kazoo_solo'", spdlog::level::err));
}

TEST(ClipChecks, ASeamMeasureCatchesASineCutMidCycle) {
    // The check the loops rely on must see a plain cut: 440 Hz over 0.1013 s ends mid-cycle.
    const auto cut = testing::Tone("cut", 0.1013, 44100);
    // The tone holds about 44.57 cycles, so its last sample is far from the zero it starts on. At
    // 44100 Hz the curve bends so little from sample to sample that the interior miss is only
    // about 0.002, and the cut stands out clearly.
    const auto seam = MeasureSeam(*cut, 0);
    EXPECT_GT(seam.miss, 10.0f * seam.interior);
}

}  // namespace
}  // namespace stuntway
