#include "platform/audio/WaveCapture.h"

#include <cstdlib>
#include <fstream>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {

std::optional<std::string> GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void RestoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// The configuration format is line based and has no quoting, so a path with a line break or a
// leading/trailing blank would be read as something else.
bool FitsConfigLine(const std::string& path) {
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos && path.front() != ' ' &&
           path.back() != ' ';
}

}  // namespace

std::string WaveCapture::ConfigText(const std::filesystem::path& wavePath) {
    return "[general]\ndrivers = wave\n\n[wave]\nfile = " + wavePath.string() + "\n";
}

std::unique_ptr<WaveCapture> WaveCapture::Begin(const std::filesystem::path& wavePath,
                                                const std::filesystem::path& confPath) {
    const auto absoluteWave = std::filesystem::absolute(wavePath);
    if (!FitsConfigLine(absoluteWave.string())) {
        Log().error("audio: WaveCapture: the path '{}' cannot go into a configuration line",
                    wavePath.string());
        return nullptr;
    }
    std::ofstream conf(confPath, std::ios::trunc);
    conf << ConfigText(absoluteWave);
    conf.close();
    if (!conf) {
        Log().error("audio: WaveCapture: cannot write '{}'", confPath.string());
        return nullptr;
    }
    auto capture = std::unique_ptr<WaveCapture>(
        new WaveCapture(absoluteWave, GetEnv("ALSOFT_CONF"), GetEnv("ALSOFT_DRIVERS")));
    setenv("ALSOFT_CONF", std::filesystem::absolute(confPath).c_str(), 1);
    // The variable wins over the file, and the test environment sets it to "null".
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return capture;
}

WaveCapture::WaveCapture(std::filesystem::path wavePath, std::optional<std::string> oldConf,
                         std::optional<std::string> oldDrivers)
    : wavePath_(std::move(wavePath)), oldConf_(std::move(oldConf)), oldDrivers_(std::move(oldDrivers)) {}

WaveCapture::~WaveCapture() {
    RestoreEnv("ALSOFT_CONF", oldConf_);
    RestoreEnv("ALSOFT_DRIVERS", oldDrivers_);
}

}  // namespace stuntway
