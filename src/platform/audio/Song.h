#pragma once
// A tune written down the way a tracker would: a tempo, a chord per bar, instruments, and one
// pattern string per track, one token per sixteenth step. Patterns shorter than the tune repeat;
// a pattern is read from the tune's first step, also by a track that starts in a later bar.
//
// Pattern tokens, per kind of track:
//   Notes   space-separated: a note ("C5", "F#4", "Bb3"), "." rest, "-" hold the previous note
//   Chord   one character a step: "1".."9" the n-th tone of the bar's chord counting upwards
//           across octaves ("1234" on a triad is root, third, fifth, octave), "c" the whole
//           chord, "p" a power chord (root, fifth, octave), "." rest, "-" hold
//   Drum    one character a step: "X" accent, "x" hit, "o" ghost hit, "." rest
// Chords: root, optional "#"/"b", then "" major, "m" minor, "5" power, "7", "m7", "maj7",
// "sus2", "sus4" or "dim"; separated by spaces, one per bar, repeating.
#include <string>
#include <vector>

#include "platform/audio/Instrument.h"
#include "platform/audio/SynthDsp.h"

namespace stuntway::synth {

enum class TrackKind { Notes, Chord, Drum };

struct Track {
    TrackKind kind = TrackKind::Notes;
    int instrument = 0;  ///< index into Song::instruments
    int octave = 3;      ///< chord tracks: octave of the chord roots (C3 = MIDI 48)
    int note = 60;       ///< drum tracks: the MIDI note each hit plays
    float gain = 1.0f;
    float pan = 0.0f;   ///< -1 left .. 1 right
    float echo = 0.0f;  ///< send into the song's echo, 0..1
    int fromBar = 0;    ///< the track plays in bars fromBar .. toBar-1
    int toBar = 1 << 20;
    std::string pattern;  ///< last, so that long patterns close the track's description
};

struct Song {
    std::string name;
    float bpm = 120.0f;
    int bars = 8;
    std::string chords = "C";
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    /// A loop wraps every tail (release, echo) around to its start so that it repeats without a
    /// seam; a tune that plays once gets its tails appended instead.
    bool loops = true;
    float echoSteps = 3.0f;
    float echoFeedback = 0.35f;
    Loudness loudness{.windowRms = 0.16f};
};

/// Interleaved stereo samples of `song` at `sampleRate`, mastered to its loudness; `parallel`
/// renders the notes on a few threads. Tokens that do not parse are bugs in a song description
/// and assert.
std::vector<float> RenderSong(const Song& song, int sampleRate, bool parallel = false);

}  // namespace stuntway::synth
