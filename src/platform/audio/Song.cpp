#include "platform/audio/Song.h"

#include <algorithm>
#include <cassert>
#include <future>
#include <map>
#include <string_view>
#include <thread>
#include <tuple>

namespace stuntway::synth {

namespace {

constexpr int kStepsPerBar = 16;
// Tunes that play once keep this much room for their last notes' release and echo.
constexpr float kTailSeconds = 3.0f;

struct Chord {
    int root = 0;
    std::vector<int> intervals;
};

// Where one rendered note goes into the mix, and how loud on each side and into the echo.
struct Placement {
    std::size_t render = 0;
    std::size_t start = 0;
    float left = 0.0f, right = 0.0f, echo = 0.0f;
};

// One distinct note to render.
struct NoteRender {
    const Instrument* instrument = nullptr;
    int note = 0;
    float held = 0.0f;
    std::uint32_t seed = 0;
};

// The mix: interleaved stereo, which is also the clip's layout, and the mono echo send.
struct Bus {
    std::vector<float> stereo, send;
};

struct NoteEvent {
    int step = 0;
    int holdSteps = 1;
    std::vector<int> notes;
    float velocity = 1.0f;
};

int PitchClass(std::string_view token, std::size_t& pos) {
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    assert(!token.empty() && token[0] >= 'A' && token[0] <= 'G');
    int pitch = kNatural[token[0] - 'A'];
    pos = 1;
    for (; pos < token.size() && (token[pos] == '#' || token[pos] == 'b'); ++pos)
        pitch += token[pos] == '#' ? 1 : -1;
    return (pitch + 12) % 12;
}

int ParseNote(std::string_view token) {
    std::size_t pos = 0;
    const int pitch = PitchClass(token, pos);
    assert(pos < token.size() && token[pos] >= '0' && token[pos] <= '8');
    return 12 * (token[pos] - '0' + 1) + pitch;
}

Chord ParseChord(std::string_view token) {
    static const std::map<std::string_view, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},      {"m", {0, 3, 7}},      {"5", {0, 7}},
        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"sus2", {0, 2, 7}},  {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},
    };
    std::size_t pos = 0;
    Chord chord;
    chord.root = PitchClass(token, pos);
    const auto quality = kQualities.find(token.substr(pos));
    assert(quality != kQualities.end());
    chord.intervals = quality->second;
    return chord;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto start = text.find_first_not_of(" \n|", pos);
        if (start == std::string_view::npos) break;
        const auto end = std::min(text.find_first_of(" \n|", start), text.size());
        words.push_back(text.substr(start, end - start));
        pos = end;
    }
    return words;
}

// Notes tracks are written word by word, the others a character a step; bar lines and spaces
// are there for the reader only.
std::vector<std::string_view> Tokens(const Track& track) {
    if (track.kind == TrackKind::Notes) return Words(track.pattern);
    std::vector<std::string_view> tokens;
    const std::string_view pattern(track.pattern);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != ' ' && pattern[i] != '|' && pattern[i] != '\n')
            tokens.push_back(pattern.substr(i, 1));
    }
    return tokens;
}

std::vector<int> NotesOf(const Track& track, std::string_view token, const Chord& chord) {
    if (track.kind == TrackKind::Notes) return {ParseNote(token)};
    if (track.kind == TrackKind::Drum) return {track.note};
    const int base = 12 * (track.octave + 1) + chord.root;
    if (token == "c") {
        std::vector<int> notes;
        for (int interval : chord.intervals) notes.push_back(base + interval);
        return notes;
    }
    if (token == "p") return {base, base + 7, base + 12};
    assert(token[0] >= '1' && token[0] <= '9');
    const auto index = static_cast<std::size_t>(token[0] - '1');
    const std::size_t size = chord.intervals.size();
    return {base + chord.intervals[index % size] + 12 * static_cast<int>(index / size)};
}

float VelocityOf(const Track& track, std::string_view token) {
    if (track.kind != TrackKind::Drum) return 1.0f;
    if (token == "X") return 1.0f;
    if (token == "o") return 0.4f;
    assert(token == "x");
    return 0.72f;
}

std::vector<NoteEvent> EventsOf(const Track& track, const std::vector<Chord>& chords, int bars) {
    const auto tokens = Tokens(track);
    assert(!tokens.empty());
    const int totalSteps = bars * kStepsPerBar;
    const int lastBar = std::min(bars, track.toBar);
    auto token = [&](int step) { return tokens[static_cast<std::size_t>(step) % tokens.size()]; };
    std::vector<NoteEvent> events;
    for (int step = track.fromBar * kStepsPerBar; step < lastBar * kStepsPerBar; ++step) {
        const auto word = token(step);
        if (word == "." || word == "-") continue;
        int hold = 1;
        while (step + hold < totalSteps && token(step + hold) == "-") ++hold;
        const Chord& chord = chords[static_cast<std::size_t>(step / kStepsPerBar) % chords.size()];
        events.push_back({step, hold, NotesOf(track, word, chord), VelocityOf(track, word)});
    }
    return events;
}

// A ping-pong echo: the left side repeats the send after one delay and itself after two, the
// right side is the left one delay later, so one line holds both. On a loop it runs round the
// buffer twice, so that the echoes of the end are heard at the start, as they will be when the
// tune repeats.
void AddEcho(Bus& bus, std::size_t delay, float feedback, bool loops) {
    const std::size_t frames = bus.send.size();
    if (delay == 0 || 2 * delay >= frames) return;
    std::vector<float> line(frames);
    auto back = [&](std::size_t i, std::size_t by) { return i >= by ? i - by : i + frames - by; };
    if (loops) {
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < 2 * delay; ++i) {
                line[i] = bus.send[back(i, delay)] + feedback * line[back(i, 2 * delay)];
            }
            for (std::size_t i = 2 * delay; i < frames; ++i)
                line[i] = bus.send[i - delay] + feedback * line[i - 2 * delay];
        }
        for (std::size_t i = 0; i < frames; ++i) {
            bus.stereo[2 * i] += line[i];
            bus.stereo[2 * i + 1] += line[back(i, delay)];
        }
        return;
    }
    for (std::size_t i = delay; i < 2 * delay; ++i) line[i] = bus.send[i - delay];
    for (std::size_t i = 2 * delay; i < frames; ++i)
        line[i] = bus.send[i - delay] + feedback * line[i - 2 * delay];
    for (std::size_t i = 0; i < frames; ++i) bus.stereo[2 * i] += line[i];
    for (std::size_t i = delay; i < frames; ++i) bus.stereo[2 * i + 1] += line[i - delay];
}

// Adds a rendered note at `start`; on a loop, what runs past the end goes on at the start.
void MixNote(const std::vector<float>& note, std::size_t start, bool wrap, const Placement& at, Bus& bus) {
    const std::size_t frames = bus.send.size();
    std::size_t done = 0;
    while (done < note.size() && start < frames) {
        const std::size_t count = std::min(note.size() - done, frames - start);
        float* stereo = bus.stereo.data() + 2 * start;
        float* send = bus.send.data() + start;
        const float* from = note.data() + done;
        for (std::size_t i = 0; i < count; ++i) {
            stereo[2 * i] += from[i] * at.left;
            stereo[2 * i + 1] += from[i] * at.right;
        }
        if (at.echo != 0.0f) {
            for (std::size_t i = 0; i < count; ++i) send[i] += from[i] * at.echo;
        }
        done += count;
        start = wrap ? 0 : frames;
    }
}

// Renders every distinct note once, spread over a few threads when allowed, and mixes each
// into every place it plays. Notes go a batch at a time and a batch is let go once mixed: the
// rendered notes of a whole tune weigh several times what the tune itself does.
void RenderAndMix(const std::vector<NoteRender>& notes, std::vector<Placement> placements, int sampleRate,
                  bool parallel, bool wrap, Bus& bus) {
    const std::size_t workers =
        parallel ? std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4) : 1;
    const std::size_t batch = 4 * workers;
    // Placements in the order of the notes they play, each note's in the order of the tune.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& a, const Placement& b) { return a.render < b.render; });
    auto placement = placements.begin();
    std::vector<std::vector<float>> rendered(batch);
    for (std::size_t first = 0; first < notes.size(); first += batch) {
        const std::size_t count = std::min(batch, notes.size() - first);
        // Few workers a tune: the synthesiser renders its tunes side by side already. Worker w
        // takes notes w, w + workers, ...: notes come grouped by track, and a track's notes
        // cost alike, so dealing them out like cards keeps the workers even.
        auto renderShare = [&](std::size_t worker) {
            for (std::size_t i = worker; i < count; i += workers) {
                const NoteRender& n = notes[first + i];
                rendered[i] = RenderNote(*n.instrument, static_cast<float>(n.note), n.held, sampleRate, n.seed);
            }
        };
        std::vector<std::future<void>> tasks;
        for (std::size_t w = 1; w < std::min(workers, count); ++w) {
            tasks.push_back(std::async(std::launch::async, renderShare, w));
        }
        renderShare(0);
        for (auto& task : tasks) task.get();
        for (; placement != placements.end() && placement->render < first + count; ++placement) {
            MixNote(rendered[placement->render - first], placement->start, wrap, *placement, bus);
        }
        for (std::size_t i = 0; i < count; ++i) rendered[i] = {};
    }
}

}  // namespace

std::vector<float> RenderSong(const Song& song, int sampleRate, bool parallel) {
    std::vector<Chord> chords;
    for (auto word : Words(song.chords)) chords.push_back(ParseChord(word));
    assert(!chords.empty());

    const double stepFrames = sampleRate * 60.0 / song.bpm / 4.0;
    const auto loopFrames = static_cast<std::size_t>(std::llround(song.bars * kStepsPerBar * stepFrames));
    const std::size_t frames =
        loopFrames +
        (song.loops ? 0 : static_cast<std::size_t>(kTailSeconds * static_cast<float>(sampleRate)));

    // Most notes repeat, so each (instrument, note, length) is rendered once and mixed in many
    // times; this is what makes start-up synthesis cheap.
    std::map<std::tuple<int, int, int>, std::size_t> known;
    std::vector<NoteRender> notes;
    std::vector<Placement> placements;
    for (const Track& track : song.tracks) {
        const auto& instrument = song.instruments.at(static_cast<std::size_t>(track.instrument));
        const bool drum = track.kind == TrackKind::Drum;
        const float angle = (track.pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
        const float leftGain = std::cos(angle) * std::numbers::sqrt2_v<float>;
        const float rightGain = std::sin(angle) * std::numbers::sqrt2_v<float>;
        for (const NoteEvent& event : EventsOf(track, chords, song.bars)) {
            // A drum is struck, not held: it rings for its whole decay whatever the step.
            const int hold = drum ? 0 : event.holdSteps;
            const float held = drum ? instrument.envelope.attack + instrument.envelope.decay
                                    : static_cast<float>(hold * stepFrames / sampleRate);
            const float gain = track.gain * event.velocity;
            for (int note : event.notes) {
                const auto [found, added] = known.try_emplace({track.instrument, note, hold}, notes.size());
                if (added) {
                    const auto seed = static_cast<std::uint32_t>(note * 131 + track.instrument * 7 + hold);
                    notes.push_back({&instrument, note, held, seed});
                }
                placements.push_back({found->second,
                                      static_cast<std::size_t>(std::llround(event.step * stepFrames)),
                                      gain * leftGain, gain * rightGain, gain * track.echo});
            }
        }
    }
    Bus bus{std::vector<float>(2 * frames), std::vector<float>(frames)};
    RenderAndMix(notes, std::move(placements), sampleRate, parallel, song.loops, bus);
    AddEcho(bus, static_cast<std::size_t>(std::llround(song.echoSteps * stepFrames)), song.echoFeedback,
            song.loops);

    std::vector<float> stereo = std::move(bus.stereo);
    Master(stereo, 2, sampleRate, song.loudness, song.loops);
    if (!song.loops) TrimTail(stereo, 2, sampleRate);
    return stereo;
}

}  // namespace stuntway::synth
