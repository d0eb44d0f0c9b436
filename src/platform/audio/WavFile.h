#pragma once
// Clips to WAV files and back (libsndfile), for the render and report tools: synthesised sounds
// and captured play can be listened to, measured and compared outside the game.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace stuntway {

/// The samples of a sound file, interleaved, in -1..1.
struct SoundFile {
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 0;
};

/// Reads any file libsndfile reads (WAV above all); nothing (logged) when it cannot.
[[nodiscard]] std::optional<SoundFile> ReadSoundFile(const std::filesystem::path& path);

/// Writes `clip` as 16-bit PCM WAV. False (logged) when the file cannot be written.
[[nodiscard]] bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace stuntway
