// A player's track from first tap to sharing it: built in the editor by a script, saved and
// published, checked by stuntway-levels --file, driven to the finish by the autopilot from the
// command line, exported and imported by another player with the same content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "support/ProgramFixture.h"

namespace stuntway {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TrackEditorProgramTest : public testing::ProgramFixture {
protected:
    fs::path Track() const { return dataDir.path() / "tracks" / "track-1.json"; }
    // Whether the stored best times hold one for the player's track.
    bool HasBestTime() const {
        const auto settings = nlohmann::json::parse(Bytes(dataDir.path() / "settings.json"));
        const auto& values = settings["values"];
        if (!values.contains("BEST_TIMES_PREF")) return false;
        const auto times = nlohmann::json::parse(values["BEST_TIMES_PREF"]["string"].get<std::string>());
        return times["levels"].contains("track:track-1");
    }
};

// Straight, curve (turned left, its radius widened), straight, ramp and gap, straight, finish;
// a slip (a checkpoint added and undone) on the way.
constexpr const char* kBuildAndPublish = R"(at 1 tap Accept
at 0 wait-scene MainMenu within 60
at 0.5 tap Track Editor
at 0 wait-scene TrackEditor
at 0.3 tap Add curve
at 0.6 tap More radius
at 0.9 tap More radius
at 1.2 tap Less turn
at 1.5 tap Add straight
at 1.8 tap Add checkpoint
at 2.1 tap Undo
at 2.4 tap Add ramp
at 2.7 tap Add straight
at 3.0 tap Save
at 3.3 tap Publish
at 0 wait-scene Gameplay
at 0 wait-scene TrackEditor within 120
at 0.5 quit
)";

TEST_F(TrackEditorProgramTest, AScriptedTrackIsPublishedCheckedDrivenAndSharedWhole) {
    const testing::ProgramResult edit = Run({"--headless", "--script", WriteScript(kBuildAndPublish)});
    ASSERT_EQ(edit.exitCode, 0) << edit.output;
    const auto track = nlohmann::json::parse(Bytes(Track()));
    std::vector<std::string> kinds;
    for (const auto& segment : track["segments"]) kinds.push_back(segment["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"straight", "curve", "straight", "ramp", "gap", "straight", "finish"}));
    EXPECT_EQ(track["segments"][1]["turn"], "left");
    EXPECT_EQ(track["segments"][1]["radius"], 50);
    // Published: the countdown and medals come from the autopilot's run.
    ASSERT_TRUE(track.contains("medals")) << Bytes(Track());
    EXPECT_LT(track["medals"]["gold"].get<double>(), track["time"].get<double>());
    EXPECT_FALSE(HasBestTime()) << "the editor's trial runs keep no record";

    const testing::ProgramResult check = testing::RunProgram(STUNTWAY_LEVELS_PROGRAM, {"--file", Track().string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("result: completed track:track-1"), std::string::npos) << check.output;

    const testing::ProgramResult drive = Run({"--headless", "--level", "track:track-1", "--autopilot"});
    EXPECT_EQ(drive.exitCode, 0) << drive.output;
    EXPECT_NE(drive.output.find("result: completed track:track-1"), std::string::npos) << drive.output;
    EXPECT_TRUE(HasBestTime());
    EXPECT_TRUE(fs::exists(dataDir.path() / "ghosts" / "track-track-1.ghost"));

    testing::TempDir elsewhere;
    const fs::path shared = elsewhere.path() / "track-1.json";
    const testing::ProgramResult out = Run({"--export-track", "track-1", shared.string()});
    ASSERT_EQ(out.exitCode, 0) << out.output;
    testing::TempDir otherPlayer;
    const testing::ProgramResult in =
        testing::RunProgram(STUNTWAY_PROGRAM, {"--data-dir", otherPlayer.path().string(), "--import-track", shared.string()});
    ASSERT_EQ(in.exitCode, 0) << in.output;
    EXPECT_EQ(Bytes(otherPlayer.path() / "tracks" / "track-1.json"), Bytes(Track()));
}

TEST_F(TrackEditorProgramTest, HostileFilesAreRefusedByTheGameAndTheChecker) {
    const fs::path hostile = dataDir.path() / "hostile.json";
    std::ofstream(hostile) << R"({"time": 60, "reward": 99999, "segments": [{"kind": "finish"}], "run": "rm -rf"})";
    const testing::ProgramResult in = Run({"--import-track", hostile.string()});
    EXPECT_EQ(in.exitCode, 2);
    EXPECT_NE(in.output.find("hostile.json refused: hostile.json: unknown member \"run\""), std::string::npos) << in.output;
    EXPECT_FALSE(fs::exists(dataDir.path() / "tracks"));
    const testing::ProgramResult check = testing::RunProgram(STUNTWAY_LEVELS_PROGRAM, {"--file", hostile.string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find("level file error: " + hostile.string() + ": unknown member \"run\""), std::string::npos)
        << check.output;
    const testing::ProgramResult missing = Run({"--headless", "--level", "track:nothing-here"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("track nothing-here cannot be played"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace stuntway
