// The tracker notation: where notes land, what pitch they sound at, and how tails wrap on loops.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/Song.h"

namespace stuntway::synth {
namespace {

constexpr int kRate = 8000;

// At 60 bpm a sixteenth step is 0.25 s: 2000 frames at kRate.
constexpr std::size_t kStep = 2000;

// A sine rises through zero once a cycle, which is what Frequency counts. The short envelope lets
// notes begin and end close to their step edges, so silence can be measured soon after them.
Instrument Organ() {
    return {.wave = Wave::Sine, .envelope = {0.001f, 0.01f, 1.0f, 0.01f}};
}

Song OneTrack(Track track, std::string chords = "C", int bars = 1, bool loops = false) {
    Song song{.name = "test", .bpm = 60.0f, .bars = bars, .chords = std::move(chords), .loops = loops};
    song.instruments = {Organ()};
    song.tracks = {std::move(track)};
    // Zero keeps echo out of the steps that the tests expect to be silent.
    song.echoSteps = 0.0f;
    return song;
}

// Mean absolute level of the left channel, the even entries of the interleaved samples. Frames
// past the end of the buffer add nothing but still count in the divisor, so they weigh as silence.
// toFrame must be greater than fromFrame.
float Energy(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
    double sum = 0.0;
    for (std::size_t f = fromFrame; f < toFrame && 2 * f < stereo.size(); ++f) sum += std::abs(stereo[2 * f]);
    return static_cast<float>(sum / static_cast<double>(toFrame - fromFrame));
}

// Pitch by counting rising zero crossings of the left channel over whole seconds.
float Frequency(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t frames) {
    // Starts one frame in, as each frame is compared with the one before it. The window is not
    // checked against the buffer, so callers must keep it inside.
    int crossings = 0;
    for (std::size_t f = fromFrame + 1; f < fromFrame + frames; ++f) {
        if (stereo[2 * (f - 1)] < 0.0f && stereo[2 * f] >= 0.0f) ++crossings;
    }
    // One crossing more or less shifts the result by kRate / frames: a third of a hertz over 12
    // steps (24000 frames), but 1.33 Hz over 3 steps, hence the wider tolerance where that window
    // is used.
    return static_cast<float>(crossings) * kRate / static_cast<float>(frames);
}

TEST(Song, NotesStartOnTheirStepAndRestsAreSilent) {
    const auto out = RenderSong(OneTrack({.kind = TrackKind::Notes, .pattern = ". . . . A4 - . ."}), kRate);
    // The note starts on step 4 and the dash holds it through step 5. The margins skip its attack
    // and, after step 6, leave 200 frames for a release of about 80.
    EXPECT_LT(Energy(out, 0, 4 * kStep - 50), 1e-4f);
    EXPECT_GT(Energy(out, 4 * kStep + 100, 6 * kStep - 100), 0.1f);
    EXPECT_LT(Energy(out, 6 * kStep + 200, 8 * kStep), 1e-4f);
}

struct Pitch {
    TrackKind kind;
    const char* chords;
    const char* pattern;
    float hz;
};

class SongPitch : public ::testing::TestWithParam<Pitch> {};

TEST_P(SongPitch, TokensSoundAtTheirNotes) {
    const auto& row = GetParam();
    const auto out =
        RenderSong(OneTrack({.kind = row.kind, .octave = 3, .pattern = row.pattern}, row.chords), kRate);
    // Steps 1 to 13 lie inside the held 16-step note, clear of its start and its release.
    EXPECT_NEAR(Frequency(out, kStep, 12 * kStep), row.hz, 1.0f) << row.pattern << " over " << row.chords;
}

// Notes tokens carry their own octave, while chord digits count up the chord's tones from its root
// in the track's octave. On the triad Am, 4 wraps to the root an octave up, 440 Hz; on G7 it is
// the seventh, F at 349.23 Hz.
INSTANTIATE_TEST_SUITE_P(
    Table, SongPitch,
    ::testing::Values(Pitch{TrackKind::Notes, "C", "A4 - - - - - - - - - - - - - - -", 440.0f},
                      Pitch{TrackKind::Notes, "C", "C5 - - - - - - - - - - - - - - -", 523.25f},
                      Pitch{TrackKind::Notes, "C", "F#4 - - - - - - - - - - - - - - -", 369.99f},
                      Pitch{TrackKind::Notes, "C", "Bb3 - - - - - - - - - - - - - - -", 233.08f},
                      Pitch{TrackKind::Chord, "Am", "1---------------", 220.0f},
                      Pitch{TrackKind::Chord, "Am", "2---------------", 261.63f},
                      Pitch{TrackKind::Chord, "Am", "3---------------", 329.63f},
                      Pitch{TrackKind::Chord, "Am", "4---------------", 440.0f},
                      Pitch{TrackKind::Chord, "G7", "4---------------", 349.23f},
                      Pitch{TrackKind::Chord, "Eb", "1---------------", 155.56f}));

TEST(Song, ShortPatternsRepeatAndChordsFollowTheBars) {
    // One bar of "1" on C then on G: the second bar sounds a fifth higher.
    const auto out =
        RenderSong(OneTrack({.kind = TrackKind::Chord, .octave = 3, .pattern = "1---"}, "C G", 2), kRate);
    const std::size_t bar = 16 * kStep;
    // The four-step pattern fills a bar by sounding four times. The window opens 200 frames into
    // the last repeat and spans 3 steps, so it stays within one note.
    EXPECT_NEAR(Frequency(out, 12 * kStep + 200, 3 * kStep), 130.81f, 1.5f);
    EXPECT_NEAR(Frequency(out, bar + 12 * kStep + 200, 3 * kStep), 196.0f, 1.5f);
}

TEST(Song, ATrackPlaysOnlyInItsBars) {
    // toBar is exclusive: from 1 to 2 is the middle bar of three, and the bars on both sides must
    // be silent.
    const auto out = RenderSong(
        OneTrack({.kind = TrackKind::Notes, .fromBar = 1, .toBar = 2, .pattern = "A4 - - -"}, "C", 3), kRate);
    const std::size_t bar = 16 * kStep;
    EXPECT_LT(Energy(out, 0, bar - 50), 1e-4f);
    EXPECT_GT(Energy(out, bar + 100, 2 * bar - 100), 0.1f);
    EXPECT_LT(Energy(out, 2 * bar + 200, 3 * bar), 1e-4f);
}

TEST(Song, ALoopCarriesTheLastNotesTailToItsStartAndKeepsItsLength) {
    Track last{.kind = TrackKind::Notes, .pattern = ". . . . . . . . . . . . . . . A4"};
    Song song = OneTrack(last, "C", 1, true);
    // 0.5 s is 4000 frames. The note sits on the bar's last step, so its release falls past the
    // end and can be kept only by wrapping it to the start.
    song.instruments[0].envelope.release = 0.5f;
    const auto loop = RenderSong(song, kRate);
    // Two channels times 16 steps: the tail is mixed into the existing frames and adds none, or
    // the loop would drift off its beat.
    EXPECT_EQ(loop.size(), 2 * (16 * kStep));
    EXPECT_GT(Energy(loop, 0, 1000), 0.01f) << "the release should ring on at the start";

    song.loops = false;
    const auto once = RenderSong(song, kRate);
    EXPECT_LT(Energy(once, 0, 1000), 1e-4f);
    // Without looping the tail has nowhere to wrap, so the buffer runs on past the bar to hold it.
    EXPECT_GT(once.size(), loop.size());
}

}  // namespace
}  // namespace stuntway::synth
