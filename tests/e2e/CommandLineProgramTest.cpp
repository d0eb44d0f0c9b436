// The program's start-up refusals and its demo, as a player at a terminal meets them: every
// folder a run would write to is checked before the game starts, and a demo leaves the player's
// own data folder alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

// One refused command line and the traces it must leave. Each row runs as a test of its own with
// its own temporary folder, so rows cannot affect each other.
struct Refusal {
    const char* name;
    std::vector<std::string> args;  // "@" stands for a fresh temporary folder, here and in fragment
    const char* fragment;
    // Null skips the check. A path given here has its "@" resolved as well.
    const char* absent = nullptr;  // a path the refused run must not have made
};

class StartRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(StartRefusalTest, ExitsTwoBeforeTheGameStarts) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "file") << "not a folder";
    std::ofstream(dir.path() / "bad.txt") << "at 1 quit\nat 2 jump\n";
    std::ofstream(dir.path() / "shot.txt") << "at 1 screenshot " << (dir.path() / "menu.png").string() << "\n";
    // Replaces only the first "@", so a string can hold one placeholder: with the folder /tmp/x,
    // "@/file/data" becomes "/tmp/x/file/data". Text without one passes through unchanged, as
    // flags do.
    auto resolve = [&dir](std::string text) {
        if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, dir.path().string());
        return text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) args.push_back(resolve(arg));
    const auto result = testing::RunProgram(STUNTWAY_PROGRAM, args);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(resolve(GetParam().fragment)), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("result:"), std::string::npos) << "no level ran: " << result.output;
    // Shows the order of the checks: the script is refused before the data folder named on the
    // same command line is created.
    if (GetParam().absent) {
        EXPECT_FALSE(fs::exists(resolve(GetParam().absent))) << resolve(GetParam().absent);
    }
}

// The row's name ends the test's name, so it must be unique and hold only letters, digits and
// underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartRefusalTest,
    ::testing::Values(
        Refusal{"DataDirUnderAFile", {"--headless", "--level", "present:0", "--data-dir", "@/file/data"},
                "--data-dir @/file/data cannot be created: "},
        Refusal{"DataDirIsAFile", {"--headless", "--frames", "5", "--data-dir", "@/file"}, "--data-dir @/file "},
        Refusal{"ScreenshotIntoNoFolder",
                {"--frames", "5", "--data-dir", "@/data", "--screenshot", "@/missing/shot.png"},
                "does not exist"},
        Refusal{"BadScriptBeforeTheDataFolder", {"--headless", "--script", "@/bad.txt", "--data-dir", "@/data"},
                "stuntway: @/bad.txt: line 2: unknown action 'jump'", "@/data"},
        Refusal{"ScriptPictureWithoutAWindow", {"--headless", "--script", "@/shot.txt", "--data-dir", "@/data"},
                "screenshot needs a window", "@/data"},
        Refusal{"BadLevelNamesTheChoices", {"--headless", "--level", "moon:1", "--data-dir", "@/data"},
                "MODE present, post or future (also Present, Retro, Futuristic"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every program of the game answers --version and --help alike, and refuses flags that
// contradict each other.
struct Program {
    // Also the first word the program must print for --version.
    const char* name;
    const char* path;
    std::vector<std::string> contradiction;  // empty: the program has no flags that contradict
};

class EveryProgramTest : public ::testing::TestWithParam<Program> {};

TEST_P(EveryProgramTest, SaysItsVersionListsItsEnvironmentAndRefusesContradictions) {
    const auto version = testing::RunProgram(GetParam().path, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    // STUNTWAY_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time. The whole output is compared, so one extra line fails the test.
    EXPECT_EQ(version.output, std::string(GetParam().name) + " " STUNTWAY_VERSION "\n");
    const auto help = testing::RunProgram(GetParam().path, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"Environment:", "STUNTWAY_CONTENT_DIR", "Exit status:", "--version"}) {
        EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
    }
    // Comes after the version and help checks, so a program with an empty list is still tested for
    // those.
    if (GetParam().contradiction.empty()) return;
    const auto refused = testing::RunProgram(GetParam().path, GetParam().contradiction);
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("excludes"), std::string::npos) << refused.output;
}

// Each non-empty list holds flags that the program must refuse together, with a message containing
// "excludes". The bench row exists only in builds that install it.
const Program kPrograms[] = {
    {"stuntway", STUNTWAY_PROGRAM, {"--headless", "--window", "800x600", "--frames", "5"}},
    {"stuntway-levels", STUNTWAY_LEVELS_PROGRAM, {"--difficulty", "--maps", "/tmp"}},
#ifdef STUNTWAY_INSTALLS_BENCH
    {"stuntway-bench", STUNTWAY_BENCH_PROGRAM, {}},
#endif
};

// GoogleTest does not allow hyphens in test names, so "stuntway-levels" becomes "stuntwaylevels".
INSTANTIATE_TEST_SUITE_P(Programs, EveryProgramTest, ::testing::ValuesIn(kPrograms), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
});

// Started through bash, so the script needs no execute permission. The program path does not
// exist, which forces the refusal.
TEST(MeasureMixTest, WithoutTheBuildItNeedsItSaysSoAndExitsTwo) {
    const auto result = testing::RunProgram(
        "/bin/bash", {std::string(STUNTWAY_DEFAULT_SOURCE_DIR) + "/scripts/measure-mix", "--program", "/no/such/stuntway"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("measure-mix: no game program at /no/such/stuntway"), std::string::npos)
        << result.output;
}

TEST(DemoTest, TheAutopilotLeavesThePlayersDataFolderAlone) {
    testing::TempDir home;
    // env sets both variables for the child process alone. No --data-dir is passed, because the
    // test is about where the demo writes when nobody tells it.
    const auto result = testing::RunProgram(
        "/usr/bin/env", {"HOME=" + home.path().string(), "XDG_DATA_HOME=" + (home.path() / "share").string(),
                         STUNTWAY_PROGRAM, "--headless", "--level", "present:0", "--autopilot"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("result: completed present:0"), std::string::npos) << result.output;
    // Both places are checked: the folder under XDG_DATA_HOME, and .local under HOME, where the
    // XDG default lies if that variable were ignored.
    EXPECT_FALSE(fs::exists(home.path() / "share" / "stuntway")) << "the demo wrote into the player's data folder";
    EXPECT_FALSE(fs::exists(home.path() / ".local")) << "the demo wrote into the player's data folder";
}

}  // namespace
}  // namespace stuntway
