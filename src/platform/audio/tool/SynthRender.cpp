// stuntway-synth-render: writes every synthesised clip to a folder as WAV, with its build time,
// so that sounds can be listened to and inspected (sox stat, spectrograms) while tuning.
#include <chrono>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/audio/Synthesiser.h"
#include "platform/audio/WavFile.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes every synthesised clip of the game as a WAV file"};
    std::filesystem::path folder;
    int sampleRate = 44100;
    bool serial = false;
    app.add_option("folder", folder, "where the WAV files go")->required();
    app.add_option("--rate", sampleRate, "sample rate in Hz")->check(CLI::Range(8000, 96000));
    app.add_flag("--serial", serial, "build the clips one after another on one thread");
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "stuntway-synth-render: cannot make " << folder << ": " << error.message() << "\n";
        return 1;
    }
    const stuntway::Synthesiser synthesiser({.sampleRate = sampleRate, .parallel = !serial});
    const auto start = std::chrono::steady_clock::now();
    const auto clips = synthesiser.BuildAll();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::cout << "built " << clips.size() << " clips in " << took.count() << " ms\n";
    int failures = 0;
    for (const auto& clip : clips) {
        if (!clip) {
            ++failures;
            continue;
        }
        const auto path = folder / (clip->Name() + ".wav");
        if (!stuntway::WriteWav(*clip, path)) ++failures;
        std::cout << path.string() << "  " << clip->Length() << " s" << (clip->IsLoop() ? "  loop" : "") << "\n";
    }
    return failures == 0 ? 0 : 1;
}
