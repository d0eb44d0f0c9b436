// `cmake --install` into a fresh prefix gives a game that finds its content there, wherever it
// is started from, and that never falls back to the source tree it was built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The installed game must find its content by itself: a content folder named in the
        // caller's environment would stand in for a missing installation.
        unsetenv("STUNTWAY_CONTENT_DIR");
        prefix_ = new testing::TempDir;
        const char* build = std::getenv("STUNTWAY_BINARY_DIR");
        ASSERT_NE(build, nullptr) << "CTest sets STUNTWAY_BINARY_DIR";
        installed_ = testing::RunProgram(STUNTWAY_CMAKE, {"--install", build, "--prefix", Prefix().string(), "--strip"});
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    static fs::path Prefix() { return prefix_->path(); }
    static fs::path Program(const char* name) { return Prefix() / "bin" / name; }

    void SetUp() override { ASSERT_EQ(installed_.exitCode, 0) << installed_.output; }

    // Puts a temporary data folder in front of the given arguments, so an installed run does not
    // write to the data folder of whoever runs the tests. The "data" folder does not exist
    // beforehand; the program has to create it.
    testing::ProgramResult RunInstalled(const std::vector<std::string>& args) {
        std::vector<std::string> all{"--data-dir", (dataDir_.path() / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        return testing::RunProgram(Program("stuntway").string(), all);
    }

    testing::TempDir dataDir_;
    static inline testing::TempDir* prefix_ = nullptr;
    static inline testing::ProgramResult installed_;
};

TEST_F(InstallTest, PutsTheProgramsInBinAndTheContentInShare) {
    EXPECT_TRUE(fs::is_regular_file(Program("stuntway")));
    EXPECT_TRUE(fs::is_regular_file(Program("stuntway-levels")));
#ifdef STUNTWAY_INSTALLS_BENCH
    // Expected only when the build is configured to install the benchmark.
    EXPECT_TRUE(fs::is_regular_file(Program("stuntway-bench")));
#endif
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "share" / "stuntway" / "progress.json"));
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "share" / "stuntway" / "levels" / "present" / "00.json"));
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "share" / "applications" / "stuntway.desktop"));
    EXPECT_TRUE(fs::is_regular_file(Prefix() / "share" / "doc" / "stuntway" / "script.md")) << "--help points there";
}

TEST_F(InstallTest, TheInstalledGameCompletesALevelFromItsOwnContent) {
    auto result = RunInstalled({"--headless", "--level", "present:0", "--autopilot"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("result: completed present:0 in "), std::string::npos) << result.output;
}

TEST_F(InstallTest, WithoutItsContentTheInstalledGameSaysWhereItLookedAndExitsTwo) {
    // Moved away, not deleted, so the other cases of this suite still find it.
    const fs::path content = Prefix() / "share" / "stuntway";
    // Beside the original, so that each rename stays within one folder.
    const fs::path aside = Prefix() / "share" / "stuntway-aside";
    fs::rename(content, aside);
    auto result = RunInstalled({"--headless", "--level", "present:0", "--autopilot"});
    // Put back before the checks, so the shared prefix is whole again whatever they find.
    fs::rename(aside, content);
    // A fallback to the source tree would find content, finish the level and exit 0 here.
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("stuntway: no game content found; looked in: " + content.string() + " (missing)"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("result:"), std::string::npos) << "no level may play empty: " << result.output;
}

}  // namespace
}  // namespace stuntway
