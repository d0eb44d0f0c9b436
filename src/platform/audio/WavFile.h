#pragma once
// Clips to WAV files (libsndfile), for the render tool: synthesised sounds can be listened to
// and compared outside the game.
#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace stuntway {

/// Writes `clip` as 16-bit PCM WAV. False (logged) when the file cannot be written.
[[nodiscard]] bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace stuntway
