#pragma once
// Clips to and from WAV files (libsndfile), for the render tool, tuning and capture tests.
#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace stuntway {

/// Writes `clip` as 16-bit PCM WAV. False (logged) when the file cannot be written.
[[nodiscard]] bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);

/// Reads a WAV file into a float clip named after the file; nullptr (logged) when the file is
/// missing, unreadable or not mono/stereo.
[[nodiscard]] ClipPtr ReadWav(const std::filesystem::path& path);

}  // namespace stuntway
