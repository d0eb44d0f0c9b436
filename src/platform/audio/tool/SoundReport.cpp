// stuntway-sound-report: the figures by which the game's mix is judged, for sound files (clips
// written by stuntway-synth-render, play captured by scripts/measure-mix): RMS and peak, the
// three bands' levels over the whole file and at their loudest 50 ms, and for music the longest
// stretch that repeats exactly within a minute.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/audio/SoundMeasures.h"
#include "platform/audio/WavFile.h"

namespace {

using namespace stuntway;

// One decimal, padded to seven characters so that the columns line up.
std::string Decibels(double linear) {
    char text[16];
    std::snprintf(text, sizeof text, "%7.1f", measure::Db(linear));
    return text;
}

}  // namespace

// Prints one row a file, in the order given. A file that fails is counted and skipped, and the
// rest are still measured; an unreadable reference ends the run at once. Either way the exit code
// is 1.
int main(int argc, char** argv) {
    CLI::App app{"Prints the mix figures of sound files"};
    std::vector<std::filesystem::path> files;
    double from = 0.0, to = 0.0, windows = 0.0;
    bool repeat = false, loop = false, fromSound = false;
    std::filesystem::path reference;
    app.add_option("files", files, "sound files")->required();
    app.add_option("--from", from, "seconds into each file where the measure starts; negative: that many seconds before its end");
    app.add_option("--to", to, "seconds into each file where it ends; 0 or less: that many seconds before its end");
    app.add_option("--windows", windows, "also print RMS and peak for windows of this many seconds");
    app.add_flag("--from-sound", fromSound,
                 "count --from from the first sound (above -60 dBFS) instead of the file's start");
    app.add_flag("--repeat", repeat, "also find the longest exact repeat within a minute");
    app.add_flag("--loop", loop, "the files are loops: judge repeats as played round and round");
    app.add_option("--over", reference,
                   "also print how far each file stands over this loop (the engine, at any of its revs) in the "
                   "file's strongest band at its loudest 50 ms");
    CLI11_PARSE(app, argc, argv);

    // The engine loop's pitch from idle to the top of its revs.
    constexpr float kRevs[] = {0.7f, 1.35f, 2.0f};
    std::optional<measure::BandLevels> over;
    if (!reference.empty()) {
        const auto loop = ReadSoundFile(reference);
        if (!loop) return 1;
        // The whole reference is measured at each of the pitches; --from and --to do not apply to
        // it.
        over = measure::LoudestOverPitches(measure::Mono(loop->samples, loop->channels), loop->sampleRate, kRevs);
    }

    std::cout << "file                        seconds  RMS dB  peak dB  full |  whole: low     mid    high | loudest 50 ms: low     mid    high";
    // The optional headings stand in the order in which the loop below prints their columns.
    std::cout << (repeat ? " | repeat s  at lag s" : "") << (over ? " | over engine dB in band" : "") << "\n";
    int failures = 0;
    for (const auto& path : files) {
        auto sound = ReadSoundFile(path);
        if (!sound || sound->samples.empty()) {
            ++failures;
            continue;
        }
        const auto width = static_cast<std::size_t>(sound->channels);
        // Whole frames over the rate: 96000 stereo samples at 48000 Hz are 48000 frames, so 1 s.
        const double length = static_cast<double>(sound->samples.size() / width) / sound->sampleRate;
        // For a 10 s file, 0 gives 10, -2 gives 8, and 12 is held to 10.
        const double end = to <= 0.0 ? length + to : std::min(to, length);
        double start = from < 0.0 ? length + from : from;
        if (fromSound) {
            const auto first = std::find_if(sound->samples.begin(), sound->samples.end(),
                                            [](float s) { return std::abs(s) > 0.001f; });
            // Dividing by the width turns a sample index into a frame: index 4801 in stereo at
            // 48000 Hz is frame 2400, so 0.05 s is added. When nothing is loud enough the search
            // gives the end of the file, so a --from of 0 or more leaves nothing to measure.
            start += static_cast<double>((first - sound->samples.begin()) / static_cast<std::ptrdiff_t>(width)) /
                     sound->sampleRate;
        }
        // Clamped before the cast, since a negative value has no defined conversion to an unsigned
        // type. Cutting to whole frames first and then multiplying by the width keeps the part
        // starting on the first channel.
        const auto first = static_cast<std::size_t>(std::clamp(start, 0.0, length) * sound->sampleRate) * width;
        const auto last = static_cast<std::size_t>(std::clamp(end, 0.0, length) * sound->sampleRate) * width;
        // Also catches an end that lies before the start.
        if (last <= first) {
            std::cerr << "stuntway-sound-report: " << path.string() << " has nothing between " << start << " and " << end << " s\n";
            ++failures;
            continue;
        }
        // A view into `sound`, which must stay alive and keep its size until the row and its
        // windows are printed.
        const std::span<const float> part(sound->samples.data() + first, last - first);
        // RMS and peak come from the interleaved channels, while the bands and the repeat search
        // work on the mono mix.
        const auto levels = measure::LevelsOf(part, sound->channels);
        const auto mono = measure::Mono(part, sound->channels);
        const auto bands = measure::BandLevelsOf(mono, sound->sampleRate);
        char head[64];
        // The seconds are those of the measured part, not of the whole file.
        std::snprintf(head, sizeof head, "%-26s %8.1f", path.stem().string().c_str(),
                      static_cast<double>(mono.size()) / sound->sampleRate);
        // Samples at full scale (within 0.01 dB): what a converter clips.
        const auto full = std::count_if(part.begin(), part.end(), [](float s) { return std::abs(s) >= 0.9989f; });
        char clipped[16];
        std::snprintf(clipped, sizeof clipped, " %5zu", static_cast<std::size_t>(full));
        std::cout << head << " " << Decibels(levels.rms) << "  " << Decibels(levels.peak) << clipped << " |      ";
        for (const auto band : measure::kBands) std::cout << Decibels(bands.Whole(band)) << " ";
        std::cout << "|              ";
        for (const auto band : measure::kBands) std::cout << Decibels(bands.Loudest(band)) << " ";
        if (repeat) {
            const auto found = measure::LongestExactRepeat(mono, sound->sampleRate, loop);
            char text[48];
            std::snprintf(text, sizeof text, "| %8.1f  %8.1f", found.seconds, found.lag);
            std::cout << text;
        }
        if (over) {
            // The file picks the band, and the reference is read in that same band even if its own
            // strongest is another. With the file at -12 dB and the reference at -18 dB there,
            // this prints +6.0; a minus sign means the file lies below the engine.
            const auto band = bands.Strongest();
            char text[48];
            std::snprintf(text, sizeof text, "| %+6.1f %s", measure::Db(bands.Loudest(band)) - measure::Db(over->Loudest(band)),
                          measure::BandName(band));
            std::cout << text;
        }
        std::cout << "\n";
        if (windows > 0.0) {
            // Whole frames again, so every window starts on the first channel: 0.5 s of stereo at
            // 48000 Hz is 24000 frames, or 48000 samples.
            const auto step = static_cast<std::size_t>(windows * sound->sampleRate) * width;
            for (std::size_t at = 0; at < part.size(); at += step) {
                // The last window is shorter when the part does not divide evenly.
                const auto window = part.subspan(at, std::min(step, part.size() - at));
                const auto w = measure::LevelsOf(window, sound->channels);
                char line[64];
                // Adding `start` makes the printed time count from the beginning of the file
                // rather than of the measured part.
                std::snprintf(line, sizeof line, "  from %6.1f s %22s", start + static_cast<double>(at / width) / sound->sampleRate, "");
                std::cout << line << Decibels(w.rms) << "  " << Decibels(w.peak) << "\n";
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
