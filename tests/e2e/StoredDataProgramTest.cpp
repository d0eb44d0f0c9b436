// The program on a data folder that is damaged, shared or cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ContentCopy.h"
#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

class StoredDataProgramTest : public testing::ProgramFixture {};

TEST_F(StoredDataProgramTest, ALevelRunWhoseSaveFailedSaysWhyAndExitsNonZero) {
    // A folder in the settings file's place cannot be replaced by a rename, even by root.
    fs::create_directories(dataDir.path() / "settings.json" / "in-the-way");
    auto result = Run({"--headless", "--level", "present:0", "--autopilot"});
    EXPECT_NE(result.output.find("result: completed present:0"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("progress could not be saved in " + dataDir.path().string() + ": Is a directory"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.exitCode, 0) << result.output;
}

// A broken level file is refused before the run starts, naming the file and what is wrong,
// instead of playing an empty track.
struct BrokenLevelCase {
    const char* name;
    const char* text;
    const char* reason;
};

class BrokenLevelProgramTest : public testing::ProgramFixture,
                               public ::testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(BrokenLevelProgramTest, ALevelRunOnABrokenFileExitsTwoNamingTheFileAndTheError) {
    testing::ContentCopy content;
    content.Write("levels/present/01.json", GetParam().text);
    auto result = Run({"--headless", "--level", "present:1", "--autopilot"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("level present:1 cannot be played: " + content.Path("levels/present/01.json").string()),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(GetParam().reason), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("result:"), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenLevelProgramTest,
                         ::testing::Values(BrokenLevelCase{"NotJson", "{\"name\": \"cut off", "JSON"},
                                           BrokenLevelCase{"Empty", "", "JSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stuntway
