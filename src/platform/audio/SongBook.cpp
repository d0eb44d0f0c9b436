/*
 * Builds the game's tunes as Song descriptions; no sound is made here, RenderSong turns the result
 * into stereo samples. A looping tune puts its own voices behind the shared drum kit with WithKit,
 * writes its tracks as one eight-bar section, and hands both to Arrange, which spreads them over
 * 32 bars. The fail tune plays once and is returned as written. Tracks name instruments, and
 * arrangements name tracks, by plain position in a vector, so an enum, its voice list, the track
 * list and the arrangement have to be changed together. Nothing is kept between calls: each call
 * builds a new Song.
 */
#include "platform/audio/SongBook.h"

#include <algorithm>
#include <string>
#include <vector>

namespace stuntway::synth {

namespace {

// Drum kit and the recurring voices; each song picks from these and adjusts.
Instrument Kick() {
    // The renderer holds a drum note for attack plus decay, here 0.001 + 0.30 = 0.301 s, whatever
    // the pattern says, so the envelope alone sets the length of the hit. The tom of the
    // post-apocalyptic tune starts as a copy of this voice, so a change here reaches it too.
    return {.wave = Wave::Sine,
            .envelope = {0.001f, 0.30f, 0.0f, 0.02f},
            .pitchDrop = 30.0f,
            .pitchDecay = 0.022f,
            .drive = 1.5f};
}
Instrument Snare() {
    return {.wave = Wave::Triangle,
            .envelope = {0.001f, 0.17f, 0.0f, 0.03f},
            .noise = 0.7f,
            .cutoff = 7000.0f,
            .highpass = 160.0f,
            .pitchDrop = 7.0f,
            .pitchDecay = 0.02f};
}
// `decay` is what tells the two hats of the kit apart: 0.04 is held for 0.041 s, 0.22 for 0.221 s.
Instrument Hat(float decay) {
    return {.wave = Wave::Noise, .envelope = {0.001f, decay, 0.0f, 0.01f}, .gain = 0.5f, .highpass = 7000.0f};
}
// Held for about 1.3 s, which at 126 bpm is some eleven steps. The tunes therefore strike it once
// in four or eight bars, with patterns padded by rests to 64 or 128 steps.
Instrument Crash() {
    return {.wave = Wave::Noise, .envelope = {0.002f, 1.3f, 0.0f, 0.1f}, .gain = 0.45f, .highpass = 4200.0f};
}
// Shared by the menu and the level-complete tune; a change is heard in both.
Instrument SoftBass() {
    return {.wave = Wave::Saw,
            .envelope = {0.004f, 0.2f, 0.6f, 0.06f},
            .cutoff = 350.0f,
            .cutoffEnvelope = 900.0f,
            .filterDecay = 0.12f};
}
// One number sets both the filter's base and its envelope amount, so a brighter lead also sweeps
// further: 1800 gives 1800 for each.
Instrument Lead(Wave wave, float cutoff) {
    return {.wave = wave,
            .pulseWidth = 0.3f,
            .envelope = {0.01f, 0.25f, 0.65f, 0.12f},
            .cutoff = cutoff,
            .cutoffEnvelope = cutoff,
            .filterDecay = 0.25f,
            .vibrato = 0.12f};
}

// Loudness of the tunes that carry a screen alone (the menu, the result): a race's tune sits
// under the engine, and these must sound as full as the two together.
constexpr float kAloneWindowRms = 0.3f;

// Positions of the kit in the vector WithKit returns. kFirstVoice is 5, the slot right behind the
// kit, and each tune starts its own enum there. The enum is unscoped so that its values convert to
// the plain int that Track::instrument holds.
enum Drums : int { kKick, kSnare, kHat, kOpenHat, kCrash, kFirstVoice };

// The order must match Drums, and `voices` must come in the order of the tune's own enum; nothing
// checks either, and a swap just plays the wrong instrument. The whole kit goes in even when a
// tune leaves part of it out, so that voices start at 5 everywhere. Unused instruments cost no
// rendering, since only notes that tracks play are rendered.
std::vector<Instrument> WithKit(std::vector<Instrument> voices) {
    std::vector<Instrument> all = {Kick(), Snare(), Hat(0.04f), Hat(0.22f), Crash()};
    all.insert(all.end(), voices.begin(), voices.end());
    return all;
}

// A note followed by holds, to fill `steps` steps.
std::string Held(const std::string& note, int steps) {
    // Held("C4", 3) gives "C4 - -". The note itself fills the first step, so the loop starts at 1,
    // and a count of 1 or less gives the note alone.
    std::string pattern = note;
    for (int i = 1; i < steps; ++i) pattern += " -";
    return pattern;
}

// Covers only what most drum tracks set. One that needs an echo send or a bar range is written out
// in full, like the snare of FutureModeSong, or has its fields set afterwards, like the fills in
// Arrange.
Track Drum(int instrument, std::string pattern, int note, float gain, float pan = 0.0f) {
    return {.kind = TrackKind::Drum,
            .instrument = instrument,
            .note = note,
            .gain = gain,
            .pan = pan,
            .pattern = std::move(pattern)};
}


// A tune that plays through a whole level or sits under a screen for minutes is arranged in four
// eight-bar sections instead of one short loop: A (as written), B (other chords, a counter line
// in place of the melody), A again with the counter line softly under the melody, so that it is
// no copy of the first, and a breakdown over the B chords where the drums drop out for four
// bars. Each section ends in a drum fill.
constexpr int kSectionBars = 8;
// Arrange addresses the sections by number, 0 to 3, and writes out four chord blocks, so another
// count needs changes there as well.
constexpr int kSections = 4;

// Half open, like Track::fromBar and toBar: {8, 16} is bars 8 to 15.
struct BarRange {
    int from;
    int to;
};

// One chord per bar for `bars` bars, cycling through `chords`.
std::string ChordsFor(const std::string& chords, int bars) {
    // Split first, then dealt out one name per bar: "C Am F G" over 8 bars gives "C Am F G C Am F
    // G". There must be at least one name, since the bar is taken modulo their number.
    std::vector<std::string> names;
    for (std::size_t start = 0; start < chords.size();) {
        // find gives npos after the last name, and min turns that into the end of the string. The
        // next start then lies past the end and closes the loop. A doubled space yields an empty
        // piece, which the test below drops.
        const std::size_t end = std::min(chords.find(' ', start), chords.size());
        if (end > start) names.push_back(chords.substr(start, end - start));
        start = end + 1;
    }
    std::string out;
    for (int bar = 0; bar < bars; ++bar) {
        if (!out.empty()) out += ' ';
        out += names[static_cast<std::size_t>(bar) % names.size()];
    }
    return out;
}

// Copies of `track` that play only in `ranges`; a track that enters late enters late in the first.
void PlayIn(std::vector<Track>& out, const Track& track, std::initializer_list<BarRange> ranges) {
    // Only the first range respects the track's own late entry; by the later ones the listener
    // already knows the part, so it plays from their first bar.
    bool first = true;
    for (const BarRange& range : ranges) {
        Track copy = track;
        // The lead of FutureModeSong has fromBar 4: for the ranges 0..8 and 16..24 it plays bars 4
        // to 7, then all of 16 to 23. The pattern is still read from the tune's first step, so an
        // eight-bar pattern starts afresh at bar 16 (step 256 = 2 * 128).
        copy.fromBar = first ? std::max(range.from, track.fromBar) : range.from;
        // Replaces the track's own toBar, which plays no part here.
        copy.toBar = range.to;
        out.push_back(std::move(copy));
        first = false;
    }
}

// What Arrange needs to know beyond the eight-bar song. The indices count from 0 in the track list
// as the tune wrote it, before Arrange adds or splits anything. A track listed as both melody and
// drums is treated as melody, and one in neither list plays straight through.
struct Arrangement {
    std::string sectionBChords;
    /// The melody tracks, by index into the song's tracks: they play in the A sections only.
    std::vector<std::size_t> melody;
    /// The drum tracks: silent for the first half of the breakdown.
    std::vector<std::size_t> drums;
    /// Plays in the B sections instead of the melody.
    Track counterLine;
    /// The voice that plays the melody in the second A section and the counter line in the
    /// breakdown; -1 keeps the first's. A tune heard for minutes with nothing else needs the
    /// change; in a race the engine covers it.
    int secondMelodyVoice = -1;
    /// The snare's instrument and note, for the fills.
    int snare = kSnare;
    // Should be the note the tune's own snare track plays, so that the fills sound like the same
    // drum: 50 in the post-apocalyptic tune, 52 in the future one, 55 elsewhere.
    int snareNote = 55;
};

// Takes the eight-bar song by value and returns it as 32 bars: chords and length are rewritten,
// the tracks are sorted into the sections they play in, and the counter line and the fills are
// added. Tempo, instruments, echo and loudness pass through untouched.
Song Arrange(Song song, const Arrangement& arrangement) {
    const std::string a = ChordsFor(song.chords, kSectionBars);
    const std::string b = ChordsFor(arrangement.sectionBChords, kSectionBars);
    // Both parts are filled up to exactly eight chords first, because the renderer gives each bar
    // the next chord in the list. Joined as written, the menu's four-chord A part would let the B
    // chords start at bar 4 instead of 8.
    song.chords = a + ' ' + b + ' ' + a + ' ' + b;
    song.bars = kSectionBars * kSections;
    // section(1) is {8, 16}.
    const auto section = [](int n) { return BarRange{n * kSectionBars, (n + 1) * kSectionBars}; };
    std::vector<Track> tracks;
    // The new list is built beside the old one, which is replaced only at the end: the indices in
    // `arrangement` and the reference `track` both point into the old list.
    for (std::size_t i = 0; i < song.tracks.size(); ++i) {
        const Track& track = song.tracks[i];
        const auto in = [&](std::size_t index, const std::vector<std::size_t>& list) {
            return std::find(list.begin(), list.end(), index) != list.end();
        };
        // With a second voice the melody is split into two tracks that differ only in instrument.
        // In the menu the lead plays bars 0 to 7 and the piano plays the same notes in bars 16 to
        // 23.
        if (in(i, arrangement.melody) && arrangement.secondMelodyVoice >= 0) {
            PlayIn(tracks, track, {section(0)});
            Track again = track;
            again.instrument = arrangement.secondMelodyVoice;
            PlayIn(tracks, again, {section(2)});
        } else if (in(i, arrangement.melody)) {
            PlayIn(tracks, track, {section(0), section(2)});
        } else if (in(i, arrangement.drums)) {
            // Bars 0 to 23, then 28 to 31: the drums rest in bars 24 to 27 and come back for the
            // second half of the breakdown.
            PlayIn(tracks, track, {{0, 3 * kSectionBars}, {3 * kSectionBars + 4, song.bars}});
        } else {
            // Backing tracks keep their own bar range and run through all sections. Their patterns
            // name chord tones, not notes, so they follow the B chords by themselves. The default
            // toBar lies far past the end, and the renderer cuts it at the tune's last bar.
            tracks.push_back(track);
        }
    }
    // The counter line goes in three times: here at full gain in place of the melody, then in the
    // breakdown, then softly under the second A.
    PlayIn(tracks, arrangement.counterLine, {section(1)});
    Track breakdownLine = arrangement.counterLine;
    // The breakdown's last bars would otherwise copy the B section's last bars exactly.
    if (arrangement.secondMelodyVoice >= 0) breakdownLine.instrument = arrangement.secondMelodyVoice;
    PlayIn(tracks, breakdownLine, {section(3)});
    Track under = arrangement.counterLine;
    // In the menu 0.3 becomes 0.18. This copy keeps the counter line's own instrument even when
    // there is a second melody voice, so it stays distinct from the melody above it.
    under.gain *= 0.6f;
    PlayIn(tracks, under, {section(2)});
    // A roll over the last half of each section's last bar leads into the next.
    for (int n = 0; n < kSections; ++n) {
        // The pattern is one bar long, so it lines up with whichever bar it plays in. For n = 0
        // that is bar 7 alone: hits on its steps 8, 10, 11 and 12, then accents on 13 to 15. The
        // fill of bar 31 leads back into the loop's start.
        Track fill = Drum(arrangement.snare, "........x.xxxXXX", arrangement.snareNote, 0.55f);
        fill.fromBar = (n + 1) * kSectionBars - 1;
        fill.toBar = (n + 1) * kSectionBars;
        tracks.push_back(std::move(fill));
    }
    song.tracks = std::move(tracks);
    return song;
}

}  // namespace

// The B section trades the lead for the pluck voice, and the piano takes the melody when it
// returns, so the tune changes colour while the player stays in the menu.
Song MainMenuSong() {
    enum { kPiano = kFirstVoice, kBass, kLead, kPluck };
    // The eight bars are the length the A section is written for; Arrange sets the final 32, about
    // 71 s at this tempo.
    Song song{.name = "menu_theme", .bpm = 108.0f, .bars = 8, .chords = "C Am F G"};
    song.instruments = WithKit({
        {.wave = Wave::Triangle,
         .envelope = {0.004f, 0.5f, 0.3f, 0.3f},
         .cutoff = 2400.0f,
         .cutoffEnvelope = 2000.0f},
        SoftBass(),
        Lead(Wave::Square, 1800.0f),
        {.wave = Wave::Square,
         .pulseWidth = 0.25f,
         .envelope = {0.002f, 0.12f, 0.0f, 0.08f},
         .gain = 0.6f,
         .cutoff = 2500.0f},
    });
    // The melody is split over several string literals, which the compiler joins without a space.
    // The bar line that closes a row is thus also what separates its last token from the next
    // row's first.
    song.tracks = {
        Drum(kKick, "X.......x.x.....", 33, 0.8f),
        Drum(kSnare, "....x.......x...", 55, 0.35f),
        Drum(kHat, "..x...x...x...x.", 60, 0.5f, 0.3f),
        {.kind = TrackKind::Chord,
         .instrument = kPiano,
         .octave = 4,
         .gain = 0.35f,
         .pan = -0.2f,
         .pattern = "c..c..c...c..c.."},
        {.kind = TrackKind::Chord,
         .instrument = kBass,
         .octave = 2,
         .gain = 0.8f,
         .pattern = "1.....1.3...1..."},
        {.kind = TrackKind::Chord,
         .instrument = kPluck,
         .octave = 5,
         .gain = 0.25f,
         .pan = 0.4f,
         .echo = 0.4f,
         .fromBar = 4,
         .pattern = "1234"},
        {.kind = TrackKind::Notes,
         .instrument = kLead,
         .gain = 0.45f,
         .echo = 0.25f,
         .pattern = "E5 - G5 - A5 - G5 - E5 - - - C5 - D5 - | E5 - - - C5 - A4 - - - . . C5 - D5 - |"
                    "F5 - E5 - F5 - A5 - G5 - - - F5 - E5 - | D5 - - - - - B4 - D5 - - - . . . . |"
                    "E5 - G5 - C6 - B5 - G5 - - - E5 - G5 - | A5 - - - G5 - E5 - C5 - - - D5 - E5 - |"
                    "F5 - - - A5 - G5 - F5 - E5 - D5 - C5 - | D5 - - - - - - - B4 - - - G4 - - -"},
    };
    // The menu's tune carries the screen alone, without an engine beside it: as loud as a race.
    song.loudness = {.windowRms = kAloneWindowRms, .limitPeaks = true};
    // Track 6 is the lead, counting from 0 in the list above; a track inserted before it shifts
    // this index and those of the drums. The counter line is in chord tones, so it fits the B
    // chords: in bar 8, on F at octave 5, "3-2-1" is C6, A5, F5.
    return Arrange(std::move(song), {.sectionBChords = "F G Em Am Dm G C C",
                                     .melody = {6},
                                     .drums = {0, 1, 2},
                                     .counterLine = {.kind = TrackKind::Chord,
                                                     .instrument = kPluck,
                                                     .octave = 5,
                                                     .gain = 0.3f,
                                                     .pan = -0.3f,
                                                     .echo = 0.3f,
                                                     .pattern = "3-2-1---3-4-5---"},
                                     .secondMelodyVoice = kPiano});
}

// A race tune, so it keeps the default loudness and names no second melody voice.
Song PresentModeSong() {
    enum { kGuitar = kFirstVoice, kBass, kLead };
    Song song{.name = "present_mode", .bpm = 126.0f, .bars = 8, .chords = "G D Em C"};
    song.instruments = WithKit({
        {.wave = Wave::Saw,
         .envelope = {0.002f, 0.12f, 0.7f, 0.05f},
         .detuneCents = 9.0f,
         .cutoff = 2600.0f,
         .drive = 4.0f},
        {.wave = Wave::Saw,
         .envelope = {0.003f, 0.15f, 0.7f, 0.04f},
         .cutoff = 500.0f,
         .cutoffEnvelope = 700.0f,
         .filterDecay = 0.08f,
         .drive = 1.5f},
        Lead(Wave::Square, 2600.0f),
    });
    // Both guitars play the same instrument, pattern and chords, so their notes are rendered once
    // and mixed in twice. The second joins on the other side at bar 4 and, as a backing track,
    // then stays to the end.
    song.tracks = {
        Drum(kKick, "X.....x.X.x.....", 33, 0.9f),
        Drum(kSnare, "....X.......X..o", 55, 0.6f),
        Drum(kHat, "x.x.x.x.x.x.x.x.", 60, 0.55f, 0.25f),
        Drum(kCrash, "X..............." + std::string(48, '.'), 60, 0.7f, -0.3f),
        {.kind = TrackKind::Chord,
         .instrument = kGuitar,
         .octave = 3,
         .gain = 0.3f,
         .pan = -0.35f,
         .pattern = "p-p-p-p-p-ppp-p-"},
        {.kind = TrackKind::Chord,
         .instrument = kGuitar,
         .octave = 3,
         .gain = 0.3f,
         .pan = 0.35f,
         .fromBar = 4,
         .pattern = "p-p-p-p-p-ppp-p-"},
        {.kind = TrackKind::Chord,
         .instrument = kBass,
         .octave = 2,
         .gain = 0.8f,
         .pattern = "1-1-1-1-1-1-1-1-"},
        {.kind = TrackKind::Notes,
         .instrument = kLead,
         .gain = 0.4f,
         .echo = 0.2f,
         .pattern = "B4 - D5 - G5 - - - F#5 - G5 - A5 - B5 - | A5 - - - F#5 - D5 - - - . . D5 - E5 - |"
                    "G5 - - - E5 - B4 - - - E5 - F#5 - G5 - | E5 - - - D5 - C5 - - - . . . . . . |"
                    "B4 - D5 - G5 - - - A5 - B5 - D6 - B5 - | A5 - - - - - F#5 - A5 - - - F#5 - D5 - |"
                    "E5 - G5 - B5 - - - A5 - G5 - F#5 - E5 - | D5 - - - - - - - . . . . D5 - F#5 -"},
    };
    // The crash, track 3, is left out of the drums on purpose of effect: its 64-step pattern
    // strikes every fourth bar, so bar 24 still opens the breakdown with a crash while the other
    // drums rest.
    return Arrange(std::move(song), {.sectionBChords = "Em C G D",
                                     .melody = {7},
                                     .drums = {0, 1, 2},
                                     .counterLine = {.kind = TrackKind::Chord,
                                                     .instrument = kLead,
                                                     .octave = 4,
                                                     .gain = 0.3f,
                                                     .echo = 0.3f,
                                                     .pattern = "3-2-1---3-4-5-4-"}});
}

Song PostApocalypticModeSong() {
    enum { kChug = kFirstVoice, kDrone, kBass, kLead, kWind };
    // Eight different bars of chords, so here ChordsFor has nothing to repeat.
    Song song{.name = "post_apocalyptic_mode", .bpm = 88.0f, .bars = 8, .chords = "Dm Dm Bb C Dm Dm Gm A"};
    song.instruments = WithKit({
        {.wave = Wave::Saw,
         .envelope = {0.002f, 0.09f, 0.25f, 0.05f},
         .detuneCents = 14.0f,
         .cutoff = 1500.0f,
         .drive = 7.0f},
        {.wave = Wave::Saw, .envelope = {0.6f, 0.5f, 0.8f, 0.8f}, .detuneCents = 11.0f, .cutoff = 700.0f},
        {.wave = Wave::Saw,
         .envelope = {0.005f, 0.3f, 0.8f, 0.1f},
         .cutoff = 300.0f,
         .cutoffEnvelope = 300.0f,
         .drive = 3.0f},
        {.wave = Wave::Saw,
         .envelope = {0.06f, 0.3f, 0.75f, 0.4f},
         .detuneCents = 6.0f,
         .cutoff = 1400.0f,
         .cutoffEnvelope = 500.0f,
         .filterDecay = 0.5f,
         .vibrato = 0.2f,
         .vibratoRate = 4.5f,
         .drive = 1.5f},
        {.wave = Wave::Noise, .envelope = {1.5f, 1.0f, 0.8f, 1.5f}, .cutoff = 500.0f, .resonance = 3.0f},
    });
    // The tom is a kick with a smaller pitch drop and some noise. It is appended after WithKit,
    // which leaves the numbers in the enum above valid.
    Instrument tom = Kick();
    tom.pitchDrop = 8.0f;
    tom.noise = 0.15f;
    song.instruments.push_back(tom);
    // Taken from the vector's size, as the tom is not in the enum: five kit voices and five of the
    // tune's own make it index 10.
    const int kTom = static_cast<int>(song.instruments.size()) - 1;
    // The tom's pattern is three bars of rests and one of hits, so it plays in bars 3, 7, 11 and
    // so on. The wind note is held for 32 steps and struck anew every two bars, which its slow
    // envelope blends into a steady bed.
    song.tracks = {
        Drum(kKick, "X.....x...X..x..", 31, 1.0f),
        Drum(kSnare, "........X.......", 50, 0.75f),
        Drum(kOpenHat, "x...x...x...x...", 60, 0.35f, 0.3f),
        Drum(kTom, std::string(48, '.') + "........x.x.xxX.", 43, 0.6f, -0.2f),
        {.kind = TrackKind::Chord,
         .instrument = kChug,
         .octave = 2,
         .gain = 0.3f,
         .pan = -0.3f,
         .pattern = "p.p.pp.p..p.pp.."},
        {.kind = TrackKind::Chord,
         .instrument = kChug,
         .octave = 2,
         .gain = 0.3f,
         .pan = 0.3f,
         .fromBar = 4,
         .pattern = "p.p.pp.p..p.pp.."},
        {.kind = TrackKind::Chord,
         .instrument = kDrone,
         .octave = 3,
         .gain = 0.22f,
         .pattern = "c---------------"},
        {.kind = TrackKind::Chord,
         .instrument = kBass,
         .octave = 2,
         .gain = 0.6f,
         .pattern = "1-------1-------"},
        {.kind = TrackKind::Notes, .instrument = kWind, .gain = 0.25f, .pattern = Held("C4", 32)},
        {.kind = TrackKind::Notes,
         .instrument = kLead,
         .gain = 0.4f,
         .echo = 0.3f,
         .pattern = "A4 - - - - - - - F4 - G4 - A4 - - - | D5 - - - - - C5 - A4 - - - - - - - |"
                    "Bb4 - - - - - A4 - G4 - - - F4 - - - | E4 - - - G4 - - - C5 - - - - - - - |"
                    "A4 - - - - - - - D5 - E5 - F5 - - - | E5 - - - D5 - - - A4 - - - - - - - |"
                    "Bb4 - - - A4 - - - G4 - - - D5 - - - | C#5 - - - - - - - - - - - E4 - - -"},
    };
    // The echo is counted in steps, so it stays in time with the tempo: three steps at 88 bpm are
    // about 0.51 s.
    song.echoSteps = 3.0f;
    song.echoFeedback = 0.45f;
    // All four drum tracks are listed, the tom included, so its roll in bar 27 is silent and only
    // the one in bar 31 remains in the breakdown.
    return Arrange(std::move(song), {.sectionBChords = "Bb Bb C C Dm Dm A A",
                                     .melody = {9},
                                     .drums = {0, 1, 2, 3},
                                     .counterLine = {.kind = TrackKind::Chord,
                                                     .instrument = kLead,
                                                     .octave = 4,
                                                     .gain = 0.3f,
                                                     .echo = 0.35f,
                                                     .pattern = "1-------3---2---"},
                                     .snareNote = 50});
}

Song FutureModeSong() {
    enum { kArp = kFirstVoice, kPad, kBass, kLead };
    Song song{.name = "future_mode", .bpm = 104.0f, .bars = 8, .chords = "Am F C G"};
    song.instruments = WithKit({
        {.wave = Wave::Saw,
         .envelope = {0.001f, 0.14f, 0.25f, 0.08f},
         .cutoff = 700.0f,
         .cutoffEnvelope = 3200.0f,
         .filterDecay = 0.07f,
         .resonance = 1.4f},
        {.wave = Wave::Saw, .envelope = {0.5f, 0.5f, 0.8f, 0.9f}, .detuneCents = 13.0f, .cutoff = 1600.0f},
        {.wave = Wave::Saw,
         .envelope = {0.002f, 0.12f, 0.5f, 0.05f},
         .detuneCents = 7.0f,
         .cutoff = 300.0f,
         .cutoffEnvelope = 1400.0f,
         .filterDecay = 0.06f},
        {.wave = Wave::Square,
         .pulseWidth = 0.5f,
         .envelope = {0.02f, 0.3f, 0.7f, 0.3f},
         .detuneCents = 10.0f,
         .cutoff = 2200.0f,
         .vibrato = 0.15f},
    });
    // Tones above the triad climb into the next octave, so "1-4-" in the bass is the root and its
    // octave: A2 and A3 on the opening Am. The lead's pattern is four bars long; entering at bar 4
    // it is heard once in the first A section and twice in the second.
    song.tracks = {
        Drum(kKick, "X...x...X...x...", 33, 0.9f),
        {.kind = TrackKind::Drum,
         .instrument = kSnare,
         .note = 52,
         .gain = 0.6f,
         .echo = 0.35f,
         .pattern = "....X.......X..."},
        Drum(kHat, "..x...x...x...x.", 60, 0.5f, 0.3f),
        Drum(kCrash, "X..............." + std::string(112, '.'), 60, 0.6f, -0.3f),
        {.kind = TrackKind::Chord,
         .instrument = kArp,
         .octave = 4,
         .gain = 0.3f,
         .pan = 0.25f,
         .echo = 0.45f,
         .pattern = "1234543212345432"},
        {.kind = TrackKind::Chord,
         .instrument = kPad,
         .octave = 3,
         .gain = 0.2f,
         .pan = -0.25f,
         .pattern = "c---------------"},
        {.kind = TrackKind::Chord,
         .instrument = kBass,
         .octave = 2,
         .gain = 0.7f,
         .pattern = "1-4-1-4-1-4-1-4-"},
        {.kind = TrackKind::Notes,
         .instrument = kLead,
         .gain = 0.35f,
         .echo = 0.4f,
         .fromBar = 4,
         .pattern = "E5 - - - - - D5 - C5 - - - B4 - C5 - | A4 - - - - - - - - - - - . . . . |"
                    "G4 - - - C5 - - - E5 - - - G5 - - - | D5 - - - - - - - B4 - - - - - - -"},
    };
    song.echoSteps = 3.0f;
    song.echoFeedback = 0.4f;
    // The crash is among the drums here. It strikes every eighth bar, and bar 24 falls in the
    // silent half of the breakdown, so it is heard in bars 0, 8 and 16 only.
    return Arrange(std::move(song), {.sectionBChords = "F G Em Am",
                                     .melody = {7},
                                     .drums = {0, 1, 2, 3},
                                     .counterLine = {.kind = TrackKind::Chord,
                                                     .instrument = kLead,
                                                     .octave = 4,
                                                     .gain = 0.28f,
                                                     .echo = 0.4f,
                                                     .pattern = "5---4---3---2-3-"},
                                     .snareNote = 52});
}

// Loops like the race tunes, so the fanfare comes round again after 32 bars.
Song LevelCompleteSong() {
    enum { kBrass = kFirstVoice, kBass, kPiano };
    Song song{.name = "level_complete", .bpm = 120.0f, .bars = 8, .chords = "C C F G Am F G C"};
    song.instruments = WithKit({
        {.wave = Wave::Saw,
         .envelope = {0.012f, 0.2f, 0.75f, 0.35f},
         .detuneCents = 8.0f,
         .cutoff = 1600.0f,
         .cutoffEnvelope = 2200.0f,
         .filterDecay = 0.15f,
         .vibrato = 0.1f},
        SoftBass(),
        {.wave = Wave::Triangle,
         .envelope = {0.004f, 0.4f, 0.3f, 0.25f},
         .cutoff = 2600.0f,
         .cutoffEnvelope = 2000.0f},
    });
    // The fanfare opens the tune, and a bright march goes on under the result for as long as
    // the player looks at it.
    song.tracks = {
        Drum(kKick, "X.....x.X.....x.", 33, 0.85f),
        Drum(kSnare, "....X.......X..o", 55, 0.5f),
        Drum(kHat, "x.x.x.x.x.x.x.x.", 60, 0.45f, 0.3f),
        Drum(kCrash, "X" + std::string(127, '.'), 60, 0.7f, -0.2f),
        {.kind = TrackKind::Chord,
         .instrument = kPiano,
         .octave = 4,
         .gain = 0.3f,
         .pan = -0.2f,
         .pattern = "c..c..c.c..c..c."},
        {.kind = TrackKind::Chord,
         .instrument = kBass,
         .octave = 2,
         .gain = 0.75f,
         .pattern = "1.1.3.1.1.1.3.2."},
        {.kind = TrackKind::Notes,
         .instrument = kBrass,
         .gain = 0.45f,
         .pan = 0.15f,
         .echo = 0.2f,
         .pattern = "G4 - C5 - E5 - G5 - - - E5 - G5 - - - | C6 - - - - - - - - - - - . . . . |"
                    "A5 - - - F5 - A5 - C6 - - - A5 - - - | B5 - - - G5 - D5 - G5 - - - . . . . |"
                    "C6 - - - B5 - A5 - E5 - - - A5 - - - | F5 - - - A5 - C6 - A5 - - - F5 - - - |"
                    "D5 - - - G5 - B5 - D6 - - - B5 - - - | C6 - - - - - - - - - - - . . . ."},
    };
    // A touch over the menu's: the march has more sparse passages, which left the screen 2 dB
    // under a race at the menu's loudness.
    song.loudness = {.windowRms = 1.12f * kAloneWindowRms, .limitPeaks = true};
    // The crash, track 3, is not listed, so its stroke at bar 24 marks the start of the breakdown.
    // The piano, which already plays the backing chords, also takes over the second melody.
    return Arrange(std::move(song), {.sectionBChords = "Am F C G Am F G G",
                                     .melody = {6},
                                     .drums = {0, 1, 2},
                                     .counterLine = {.kind = TrackKind::Chord,
                                                     .instrument = kBrass,
                                                     .octave = 4,
                                                     .gain = 0.3f,
                                                     .echo = 0.3f,
                                                     .pattern = "5-4-3-2-1---3---"},
                                     .secondMelodyVoice = kPiano});
}

Song LevelFailSong() {
    enum { kHorn = kFirstVoice, kPad };
    // Three bars that play once. With `loops` off the renderer adds room for the release and echo
    // after the last bar and trims the tail at the end.
    Song song{.name = "level_fail", .bpm = 96.0f, .bars = 3, .chords = "C C C", .loops = false};
    Instrument horn{.wave = Wave::Saw,
                    .envelope = {0.05f, 0.25f, 0.7f, 0.35f},
                    .cutoff = 600.0f,
                    .cutoffEnvelope = 1300.0f,
                    .filterDecay = 0.18f,
                    .vibrato = 0.28f,
                    .vibratoRate = 5.0f};
    song.instruments = WithKit({
        horn,
        {.wave = Wave::Triangle, .envelope = {0.3f, 0.4f, 0.7f, 0.8f}, .cutoff = 1500.0f},
    });
    // Three falling "wah"s a semitone apart, then a long, wavering last one.
    const char* fall = "G4 - - - . . F#4 - - - . . F4 - - - | . . E4 - - - - - - - - - - - - - | - - - -";
    // Both lines are 36 steps long, and their last note, struck at step 18, is held through step
    // 35. Holds may run past a track's toBar but new notes may not start there, so toBar = 2 lets
    // that note ring into bar 2 while keeping the pattern from starting over at step 36.
    const char* under = "G3 - - - . . F#3 - - - . . F3 - - - | . . C3 - - - - - - - - - - - - - | - - - -";
    // Pad and kick enter on step 18 together with the last horn notes. The pad's pattern is 18 + 1
    // + 17 + 12 = 48 steps, the whole tune. The kick's is 32, so its next hit would fall on step
    // 50, past the end, and it sounds once.
    song.tracks = {
        {.kind = TrackKind::Notes,
         .instrument = kHorn,
         .gain = 0.5f,
         .echo = 0.15f,
         .toBar = 2,
         .pattern = fall},
        {.kind = TrackKind::Notes,
         .instrument = kHorn,
         .gain = 0.4f,
         .pan = -0.2f,
         .toBar = 2,
         .pattern = under},
        {.kind = TrackKind::Chord,
         .instrument = kPad,
         .octave = 3,
         .gain = 0.3f,
         .pan = 0.2f,
         .pattern = std::string(18, '.') + "c" + std::string(17, '-') + std::string(12, '.')},
        Drum(kKick, std::string(18, '.') + "x" + std::string(13, '.'), 31, 0.5f),
    };
    // Each further repeat on a side has a quarter of the level of the one before, 1, 0.25, 0.06,
    // so the echo dies away quickly after the last note.
    song.echoFeedback = 0.25f;
    // Heard alone over the failed dialogue, like the menu's and the result's tunes; sparser than
    // they are, so its loudest moments need less to sound as full.
    song.loudness = {.windowRms = 0.7f * kAloneWindowRms, .limitPeaks = true};
    // Returned without Arrange, which would stretch the three bars to 32 and add fills.
    return song;
}

}  // namespace stuntway::synth
