/*
 * Writes a clip's samples to a 16-bit WAV through libsndfile, from whichever sample format the
 * clip holds, and reports a failed open or a short write.
 */
#include "platform/audio/WavFile.h"

#include <sndfile.h>

#include "platform/engine/Log.h"

namespace stuntway {

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    SF_INFO info{};
    info.samplerate = clip.SampleRate();
    info.channels = clip.Channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // With no handle to ask, a null argument makes libsndfile report the error of the failed
        // open.
        Log().error("audio: cannot write '{}': {}", path.string(), sf_strerror(nullptr));
        return false;
    }
    sf_count_t written = 0;
    if (clip.IsFloat()) {
        const auto samples = clip.FloatSamples();
        written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    } else {
        const auto samples = clip.Int16Samples();
        written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    }
    sf_close(file);
    // The write calls count single samples, not frames: 100 stereo frames must give 200.
    const auto expected = clip.Frames() * clip.Channels();
    if (written != expected) {
        Log().error("audio: wrote {} of {} samples to '{}'", written, expected, path.string());
        return false;
    }
    return true;
}

}  // namespace stuntway
