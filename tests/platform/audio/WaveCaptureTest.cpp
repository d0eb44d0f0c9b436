/*
 * Checks that beginning a capture writes an OpenAL Soft configuration file, points the process
 * environment at it, and puts the environment back when the capture object is destroyed. The
 * remaining tests cover refusals, where the path cannot stand in a configuration line or the
 * configuration file cannot be written. Both are seen as a null result plus an error in the log.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/audio/WaveCapture.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // Building a std::string from a null pointer is undefined, so an unset variable gets a marker
    // text of its own.
    return value ? value : "<unset>";
}

TEST(WaveCapture, WritesTheWaveDriverConfigurationAndRestoresTheEnvironment) {
    testing::TempDir dir;
    // One variable starts set and the other unset, so restoring is tested both as putting an old
    // value back and as removing a new one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
    {
        auto capture = WaveCapture::Begin(dir.path() / "out.wav", dir.path() / "alsoft.conf");
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(Read(dir.path() / "alsoft.conf"),
                  "[general]\ndrivers = wave\n\n[wave]\nfile = " + (dir.path() / "out.wav").string() + "\n");
        EXPECT_EQ(Env("ALSOFT_CONF"), (dir.path() / "alsoft.conf").string());
        EXPECT_EQ(Env("ALSOFT_DRIVERS"), "wave");
        EXPECT_EQ(capture->WavePath(), dir.path() / "out.wav");
    }
    EXPECT_EQ(Env("ALSOFT_DRIVERS"), "null");
    EXPECT_EQ(Env("ALSOFT_CONF"), "<unset>");
}

TEST(WaveCapture, RefusesPathsThatWouldBreakTheConfigurationLine) {
    testing::TempDir dir;
    for (const char* name : {"a\nfile = /etc/passwd", "trailing ", "cr\r.wav"}) {
        LogCapture log;
        EXPECT_EQ(WaveCapture::Begin(dir.path() / name, dir.path() / "alsoft.conf"), nullptr) << name;
        EXPECT_TRUE(log.Contains("cannot go into a configuration line", spdlog::level::err)) << name;
    }
}

TEST(WaveCapture, ReportsAConfigurationFileItCannotWrite) {
    testing::TempDir dir;
    LogCapture log;
    EXPECT_EQ(WaveCapture::Begin(dir.path() / "out.wav", dir.path() / "missing" / "alsoft.conf"), nullptr);
    EXPECT_TRUE(log.Contains("cannot write", spdlog::level::err));
}

}  // namespace
}  // namespace stuntway
