// stuntway-synth-render: writes every synthesised clip to a folder as WAV, with its build time,
// so that sounds can be listened to and inspected (sox stat, spectrograms) while tuning.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/Synthesiser.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WaveCapture.h"

namespace {

// Plays `clip` through OpenAL Soft into OpenAL's own wave writer, which checks the whole path
// from clip to device, buffer upload and mixing included. Waits in real time for the clip.
int Capture(const stuntway::ClipPtr& clip, const std::filesystem::path& wav,
            const std::filesystem::path& folder) {
    auto capture = stuntway::WaveCapture::Begin(wav, folder / "alsoft-capture.conf");
    if (!capture) return 1;
    auto device = stuntway::OpenAlAudioDevice::Open();
    if (!device) return 1;
    const auto source = device->CreateSource();
    device->SetClip(source, clip);
    device->Play(source);
    std::this_thread::sleep_for(std::chrono::duration<double>(clip->Length() + 0.3));
    std::cout << "captured " << clip->Name() << " through " << device->Name() << " into " << wav.string()
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes every synthesised clip of the game as a WAV file"};
    std::filesystem::path folder;
    int sampleRate = stuntway::SynthesiserSettings{}.sampleRate;
    bool serial = false;
    std::filesystem::path captureWav;
    std::string captureClip = std::string(stuntway::Synthesiser::kCoins);
    app.add_option("folder", folder, "where the WAV files go")->required();
    app.add_option("--rate", sampleRate, "sample rate in Hz")->check(CLI::Range(8000, 96000));
    app.add_flag("--serial", serial, "build the clips one after another on one thread");
    app.add_option("--capture", captureWav,
                   "also play one clip through OpenAL Soft's wave writer into this WAV");
    app.add_option("--clip", captureClip, "the clip that --capture plays");
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "stuntway-synth-render: cannot make " << folder << ": " << error.message() << "\n";
        return 1;
    }
    const stuntway::Synthesiser synthesiser({.sampleRate = sampleRate, .parallel = !serial});
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const auto clips = synthesiser.BuildAll();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Processor time of all threads: what the work costs whatever else the machine is doing.
    const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::cout << "built " << clips.size() << " clips in " << took.count() << " ms (" << cpu
              << " ms of processor time)\n";
    int failures = 0;
    for (const auto& clip : clips) {
        if (!clip) {
            ++failures;
            continue;
        }
        const auto path = folder / (clip->Name() + ".wav");
        if (!stuntway::WriteWav(*clip, path)) ++failures;
        std::cout << path.string() << "  " << clip->Length() << " s" << (clip->IsLoop() ? "  loop" : "")
                  << "\n";
    }
    if (!captureWav.empty()) {
        const auto found =
            std::ranges::find_if(clips, [&](const auto& c) { return c && c->Name() == captureClip; });
        if (found == clips.end()) {
            std::cerr << "stuntway-synth-render: no clip named " << captureClip << "\n";
            return 1;
        }
        if (Capture(*found, captureWav, folder) != 0) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
