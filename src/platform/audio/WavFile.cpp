/*
 * Moves audio between sound files and memory through libsndfile. Reading loads a whole file as
 * interleaved floats; writing stores a clip from whichever sample type it holds. Both log a failed
 * open and close the handle before they return.
 */
#include "platform/audio/WavFile.h"

#include <sndfile.h>

#include "platform/engine/Log.h"

namespace stuntway {

std::optional<SoundFile> ReadSoundFile(const std::filesystem::path& path) {
    // libsndfile wants the format field zero when it opens a file for reading, and fills the
    // struct in from the header.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // With no handle to ask, a null argument gives the error of the failed open.
        Log().error("audio: cannot read '{}': {}", path.string(), sf_strerror(nullptr));
        return std::nullopt;
    }
    SoundFile sound{.channels = info.channels, .sampleRate = info.samplerate};
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, sound.samples.data(), info.frames);
    sf_close(file);
    // The call counts frames, not samples, so a stereo read of 100 frames keeps 200 values. A file
    // shorter than its header says loses the unfilled tail here.
    sound.samples.resize(static_cast<std::size_t>(read * info.channels));
    return sound;
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    SF_INFO info{};
    info.samplerate = clip.SampleRate();
    info.channels = clip.Channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        Log().error("audio: cannot write '{}': {}", path.string(), sf_strerror(nullptr));
        return false;
    }
    sf_count_t written = 0;
    if (clip.IsFloat()) {
        const auto samples = clip.FloatSamples();
        // This call counts single samples across all channels, which is why the check below
        // multiplies frames by channels.
        written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    } else {
        const auto samples = clip.Int16Samples();
        written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    }
    sf_close(file);
    const auto expected = clip.Frames() * clip.Channels();
    if (written != expected) {
        Log().error("audio: wrote {} of {} samples to '{}'", written, expected, path.string());
        return false;
    }
    return true;
}

}  // namespace stuntway
