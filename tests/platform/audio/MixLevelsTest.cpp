// The mix as the player hears it, computed from the synthesised clips at the volumes the game
// plays them: every stunt effect over the engine in its own band, menus and results as loud as a
// race, and screen music that does not repeat itself within a minute or fall silent.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/SoundMeasures.h"
#include "platform/audio/Synthesiser.h"

namespace stuntway {
namespace {

using measure::Db;

const ClipPtr& Clip(std::string_view name) {
    static std::map<std::string, ClipPtr, std::less<>> clips;
    static const bool built = [] {
        for (const auto& clip : Synthesiser().BuildAll()) clips[clip->Name()] = clip;
        return true;
    }();
    (void)built;
    return clips.at(std::string(name));
}

std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> out(static_cast<std::size_t>(clip.Frames() * clip.Channels()));
    for (std::int64_t f = 0; f < clip.Frames(); ++f) {
        for (int c = 0; c < clip.Channels(); ++c)
            out[static_cast<std::size_t>(f * clip.Channels() + c)] = clip.Sample(f, c);
    }
    return out;
}

std::vector<float> MonoOf(const AudioClip& clip) {
    return measure::Mono(Samples(clip), clip.Channels());
}

// The music volume a first launch plays at, and the engine's flat-out volume and its pitches
// from idle to the top of the revs (the car's engine voice).
constexpr float kMusicVolume = 0.5f;
constexpr float kEnginePitches[] = {0.7f, 1.35f, 2.0f};

// The engine's level in each band at its loudest, whatever its revs.
measure::BandLevels EngineAtItsLoudest() {
    const auto& engine = *Clip(Synthesiser::kEngineLoop);
    return measure::LoudestOverPitches(MonoOf(engine), engine.SampleRate(), kEnginePitches);
}

struct Effect {
    std::string_view name;
    float volume;  ///< the loudest the game plays it at
};

// The wind at its top speed, a take-off's whoosh, the rest at full strength.
const Effect kEffects[] = {
    {Synthesiser::kImpact, 1.0f},     {Synthesiser::kLandingThump, 1.0f}, {Synthesiser::kGlassBreak, 1.0f},
    {Synthesiser::kWhoosh, 0.8f},     {Synthesiser::kWindLoop, 0.8f},     {Synthesiser::kRailRumble, 1.0f},
    {Synthesiser::kRespawnCue, 1.0f},
};

TEST(MixLevels, EveryStuntEffectStandsSixDecibelsOverTheEngineInItsOwnBand) {
    const auto engine = EngineAtItsLoudest();
    for (const auto& effect : kEffects) {
        const auto& clip = *Clip(effect.name);
        const auto levels = measure::BandLevelsOf(MonoOf(clip), clip.SampleRate());
        const measure::Band band = levels.Strongest();
        const double over = Db(effect.volume * levels.Loudest(band)) - Db(engine.Loudest(band));
        EXPECT_GE(over, 6.0) << effect.name << " in the " << measure::BandName(band) << " band: "
                             << Db(levels.Loudest(band)) << " dB at volume " << effect.volume << " against "
                             << Db(engine.Loudest(band));
    }
}

// Long-run RMS of a scene per output channel: music plays in stereo at the music volume; the
// engine, a mono source in the middle, reaches each side at -3 dB.
// `seconds` > 0 measures only the start: a jingle that plays once, while it sounds.
double MusicPower(std::string_view tune, double seconds = 0.0) {
    const auto& clip = *Clip(tune);
    auto samples = Samples(clip);
    if (seconds > 0.0) samples.resize(std::min(samples.size(), static_cast<std::size_t>(seconds * clip.SampleRate()) * 2));
    const auto levels = measure::LevelsOf(samples, 2);
    return kMusicVolume * kMusicVolume * levels.rms * levels.rms;
}

TEST(MixLevels, MenusAndResultsAreWithinTwoDecibelsOfARace) {
    // A race's engine: mostly high revs under load, at the engine voice's usual cruising volume.
    const auto& engine = *Clip(Synthesiser::kEngineLoop);
    const auto engineLevels = measure::LevelsOf(MonoOf(engine), 1);
    constexpr double kCruisingVolume = 0.8;
    const double enginePower = 0.5 * kCruisingVolume * kCruisingVolume * engineLevels.rms * engineLevels.rms;
    const std::pair<std::string_view, double> scenes[] = {
        {Synthesiser::kMenuTheme, MusicPower(Synthesiser::kMenuTheme)},
        {Synthesiser::kLevelComplete, MusicPower(Synthesiser::kLevelComplete)},
        {Synthesiser::kLevelFail, MusicPower(Synthesiser::kLevelFail, 5.0)},
        {Synthesiser::kPresentMode, MusicPower(Synthesiser::kPresentMode) + enginePower},
        {Synthesiser::kPostApocalypticMode, MusicPower(Synthesiser::kPostApocalypticMode) + enginePower},
        {Synthesiser::kFutureMode, MusicPower(Synthesiser::kFutureMode) + enginePower},
    };
    for (const auto& [a, powerA] : scenes) {
        for (const auto& [b, powerB] : scenes) {
            EXPECT_LE(std::abs(10.0 * std::log10(powerA / powerB)), 2.0) << a << " against " << b;
        }
    }
}

TEST(MixLevels, ScreenMusicDoesNotRepeatWithinAMinuteNorFallSilent) {
    for (const auto name : {Synthesiser::kMenuTheme, Synthesiser::kLevelComplete}) {
        const auto& clip = *Clip(name);
        ASSERT_TRUE(clip.IsLoop()) << name;
        const auto mono = MonoOf(clip);
        const auto repeat = measure::LongestExactRepeat(mono, clip.SampleRate(), true);
        // As the race tunes: a few bars may come back as they were, but nothing longer.
        EXPECT_LT(repeat.seconds, 8.0) << name << " repeats at " << repeat.lag << " s";
        // No quarter second of the loop drops far under the tune's own level: a screen that
        // pulses with its music's silences sounds broken.
        const auto quarter = static_cast<std::size_t>(clip.SampleRate() / 4);
        const double whole = measure::LevelsOf(mono, 1).rms;
        double quietest = whole;
        for (std::size_t at = 0; at + quarter <= mono.size(); at += quarter)
            quietest = std::min(quietest, measure::LevelsOf(std::span(mono).subspan(at, quarter), 1).rms);
        EXPECT_GT(Db(quietest), Db(whole) - 15.0) << name;
    }
}

TEST(SoundMeasures, TheRepeatMeasureSeesAShortLoopAndPassesNoise) {
    constexpr int kRate = 8000;
    // A 7 s phrase of changing tones, looped: it comes round again well within a minute.
    std::vector<float> phrase(7 * kRate);
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phrase[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265 * (200.0 + 40.0 * std::floor(t * 3.0)) * t));
    }
    const auto looped = measure::LongestExactRepeat(phrase, kRate, true);
    EXPECT_GE(looped.seconds, 60.0);
    EXPECT_NEAR(looped.lag, 7.0, 0.02);
    // The same played once repeats nothing; neither does noise, looped or not.
    EXPECT_LT(measure::LongestExactRepeat(phrase, kRate, false).seconds, 1.0);
    std::vector<float> noise(20 * kRate);
    std::uint32_t state = 1;
    for (float& n : noise) {
        state = state * 1664525u + 1013904223u;
        n = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    EXPECT_EQ(measure::LongestExactRepeat(noise, kRate, false).seconds, 0.0);
}

TEST(SoundMeasures, BandsAddUpAndPlaceToneWhereItBelongs) {
    constexpr int kRate = 32000;
    for (const auto& [hz, band] : {std::pair{80.0, measure::Band::Low}, std::pair{900.0, measure::Band::Mid},
                                   std::pair{5000.0, measure::Band::High}}) {
        std::vector<float> tone(kRate);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265 * hz * static_cast<double>(i) / kRate));
        EXPECT_EQ(measure::BandLevelsOf(tone, kRate).Strongest(), band) << hz;
        const auto bands = measure::SplitBands(tone, kRate);
        for (std::size_t i = 0; i < tone.size(); i += 997)
            EXPECT_NEAR(bands[0][i] + bands[1][i] + bands[2][i], tone[i], 1e-5f);
    }
}

}  // namespace
}  // namespace stuntway
