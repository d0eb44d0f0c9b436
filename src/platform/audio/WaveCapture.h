#pragma once
// Capture of everything an OpenAL device plays into a WAV file, for tests and for tuning sounds
// by ear and by eye: OpenAL Soft's wave writer, chosen through a configuration file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace stuntway {

class WaveCapture {
public:
    /// Writes an OpenAL Soft configuration `confPath` that sends output to `wavePath`, and points
    /// ALSOFT_CONF and ALSOFT_DRIVERS at it. OpenAL Soft reads its configuration once, on the
    /// process's first OpenAL call, so this must come before that. Returns nullptr (logged) when
    /// a path cannot be written into a configuration file or the file cannot be written.
    [[nodiscard]] static std::unique_ptr<WaveCapture> Begin(const std::filesystem::path& wavePath,
                                                            const std::filesystem::path& confPath);
    /// Puts the two variables back as they were; the file stays for the caller to read.
    ~WaveCapture();
    WaveCapture(const WaveCapture&) = delete;
    WaveCapture& operator=(const WaveCapture&) = delete;

    const std::filesystem::path& WavePath() const { return wavePath_; }

    /// The configuration text for `wavePath`.
    static std::string ConfigText(const std::filesystem::path& wavePath);

private:
    WaveCapture(std::filesystem::path wavePath, std::optional<std::string> oldConf,
                std::optional<std::string> oldDrivers);

    std::filesystem::path wavePath_;
    std::optional<std::string> oldConf_;
    std::optional<std::string> oldDrivers_;
};

}  // namespace stuntway
